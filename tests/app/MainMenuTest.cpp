// The main menu and the notice for a wrong choice, cell by cell and colour
// by colour, and where each choice leads.
#include <gtest/gtest.h>

#include "tests/support/ProgramRun.h"

namespace kelvoran::testing {
namespace {

// The key index at which the main menu first waits: right after the title's Enter.
constexpr std::size_t menuKey = 1;

TEST(MainMenu, ShowsItsTitleBoxThreeChoicesAndPromptWhileTheChoiceIsRead) {
  ProgramRun run(typed("\n"));
  const TextSnapshot& s = run.at(menuKey);
  const std::string empty = blanks(80);
  const std::string panel = blanks(19) + blanks(40) + "  " + blanks(19);
  std::vector<std::string> text = {
      blanks(25) + "YOLT - SCHMITT TRIGGER OP-AMP" + blanks(26),
      empty,
      empty,
      empty,
      blanks(19) + "╔" + rep(38, "═") + "╗" + blanks(21),
      blanks(19) + "║" + "               MAIN MENU              " + "║" + blanks(21),
      blanks(19) + "╚" + rep(38, "═") + "╝" + blanks(21),
      panel,
      blanks(19) + "   (1) Inverting Schmitt Trigger.       " + blanks(21),
      panel,
      blanks(19) + "   (2) Noninverting Schmitt Trigger.    " + blanks(21),
      panel,
      blanks(19) + "   (3) End this program.                " + blanks(21),
      panel,
      blanks(19) + "       Selection is                     " + blanks(21),
      panel,
      empty,
      empty,
      empty,
      empty,
      empty,
      empty,
      empty,
      empty,
      blanks(17) + "Make a selection from the MAIN MENU then <ENTER>." + blanks(14),
  };
  for (int row = 0; row < 25; ++row) EXPECT_EQ(s.text[row], text[row]) << "row " << row + 1;

  const std::string cyan(80, '3');
  const std::string blue(80, '1');
  const std::string box = std::string(19, '3') + std::string(40, '1') + std::string(21, '3');
  const std::string boxShadow =
      std::string(19, '3') + std::string(40, '1') + "00" + std::string(19, '3');
  const std::string panelRow =
      std::string(19, '3') + std::string(40, '7') + "00" + std::string(19, '3');
  const std::string entryRow = std::string(19, '3') + std::string(20, '7') + "111" +
                               std::string(17, '7') + "00" + std::string(19, '3');
  const std::string shadowRow = std::string(21, '3') + std::string(40, '0') + std::string(19, '3');
  std::vector<std::string> bg = {
      blue,     cyan,     cyan,     cyan,     box,      boxShadow, boxShadow, panelRow,  panelRow,
      panelRow, panelRow, panelRow, panelRow, panelRow, entryRow,  panelRow,  shadowRow, cyan,
      cyan,     cyan,     cyan,     cyan,     cyan,     blue,      blue};
  for (int row = 0; row < 25; ++row) EXPECT_EQ(s.bg[row], bg[row]) << "row " << row + 1;
  EXPECT_EQ(s.fg[4].substr(19, 40), std::string(40, 'E'));
  EXPECT_EQ(s.fg[5].substr(19, 40), std::string(40, 'E'));
  EXPECT_EQ(s.fg[8].substr(19, 40), std::string(40, '0'));
  EXPECT_EQ(s.fg[14].substr(39, 3), "FFF");
  EXPECT_EQ(run.screens.text.cursorRow(), 15);
  EXPECT_EQ(run.screens.text.cursorColumn(), 41);
  EXPECT_TRUE(run.screens.text.inputCursorVisible());
}

TEST(MainMenu, ChoiceThreeClearsToBlueAndKeepsTheBottomLine) {
  for (const char* entry : {"3\n", "3E0\n", " 3 \n"}) {
    ProgramRun run(keys({typed("\n"), typed(entry)}));
    EXPECT_EQ(run.end.reason, ProgramEnd::Reason::Finished) << entry;
    EXPECT_EQ(run.end.status, 0);
    TextSnapshot s = snapshot(run.screens.text);
    for (int row = 0; row < 24; ++row) {
      EXPECT_EQ(s.text[row], blanks(80)) << "row " << row + 1;
      EXPECT_EQ(s.bg[row], std::string(80, '1')) << "row " << row + 1;
    }
    EXPECT_EQ(s.text[24],
              blanks(17) + "Make a selection from the MAIN MENU then <ENTER>." + blanks(14));
    EXPECT_EQ(run.screens.text.cursorRow(), 1);
    EXPECT_EQ(run.screens.text.cursorColumn(), 1);
  }
}

// An entry other than 1, 2 or 3 beeps once, shows the notice on a blue
// screen, and after Enter the main menu comes back.
TEST(MainMenu, InvalidChoicesShowTheNotice) {
  for (const char* entry : {"\n", "0\n", "4\n", "1.5\n", "12\n", "one\n", "1 2\n", "7\n", "-1\n"}) {
    ProgramRun run(keys({typed("\n"), typed(entry), typed("ignored\n")}));
    std::size_t noticeKey = menuKey + std::string(entry).size();
    const TextSnapshot& s = run.at(noticeKey);
    EXPECT_EQ(s.text[10].substr(14, 45), "You must select 1, 2, or 3 from the MAIN MENU") << entry;
    EXPECT_EQ(s.text[12].substr(17, 41), "Press <ENTER> to return to the MAIN MENU.") << entry;
    for (int row = 0; row < 24; ++row) EXPECT_EQ(s.bg[row], std::string(80, '1')) << entry;
    EXPECT_EQ(s.text[24],
              blanks(17) + "Make a selection from the MAIN MENU then <ENTER>." + blanks(14));
    EXPECT_EQ(run.device.beeps(), 1) << entry;
    const TextSnapshot& back = run.waits.rbegin()->second;
    EXPECT_NE(back.text[5].find("MAIN MENU"), std::string::npos) << entry;
  }
}

TEST(MainMenu, ChoicesOneAndTwoAreReadByTheirNumericValue) {
  // Each of these starts the form for its trigger type, whose subtitle names it.
  struct Case {
    const char* entry;
    const char* subtitle;
  };
  for (Case c :
       {Case{"1\n", "INVERTING"}, Case{" 1 \n", "INVERTING"}, Case{"1.0\n", "INVERTING"},
        Case{"+1\n", "INVERTING"}, Case{"0.1E1\n", "INVERTING"}, Case{"1D0\n", "INVERTING"},
        Case{"2\n", "NONINVERTING"}, Case{"2.0\n", "NONINVERTING"}}) {
    ProgramRun run(keys({typed("\n"), typed(c.entry)}));
    const TextSnapshot& form = run.waits.rbegin()->second;
    EXPECT_EQ(form.text[5].substr(13, 54).find(c.subtitle) != std::string::npos, true) << c.entry;
    if (std::string(c.subtitle) == "INVERTING") {
      EXPECT_EQ(form.text[5].find("NONINVERTING"), std::string::npos) << c.entry;
    }
  }
}

TEST(MainMenu, ACommaIsAnsweredWithRedoFromStart) {
  ProgramRun run(keys({typed("\n"), typed("1,2\n")}));
  const TextSnapshot& s = run.waits.rbegin()->second;
  EXPECT_EQ(s.text[16].substr(0, 15), "Redo from start");
  EXPECT_EQ(run.screens.text.cursorRow(), 18);
  EXPECT_EQ(run.screens.text.cursorColumn(), 1);
}

}  // namespace
}  // namespace kelvoran::testing
