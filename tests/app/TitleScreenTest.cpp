// The title screen cell by cell, and the way on to the main menu.
#include <gtest/gtest.h>

#include "tests/support/ProgramRun.h"

namespace kelvoran::testing {
namespace {

// The title screen as the user sees it while the line is read.
TEST(TitleScreen, ShowsTheBoxesShadowsAndBottomLineAfterTheScroll) {
  ProgramRun run(typed("\n"));
  const TextSnapshot& s = run.at(0);

  const std::string top = blanks(19) + "╔" + rep(41, "═") + "╗";
  const std::string bottom = blanks(19) + "╚" + rep(41, "═") + "╝";
  const std::string empty = blanks(80);
  auto framed = [](const std::string& inside) { return blanks(19) + "║" + inside + "║"; };
  std::vector<std::string> text = {
      blanks(36) + "ZEMBRATIC" + blanks(35),
      empty,
      empty,
      top + blanks(18),
      framed("         SCHMITT TRIGGER OP-AMP          ") + blanks(18),
      framed(blanks(41)) + blanks(18),
      bottom + blanks(18),
      empty,
      empty,
      top + blanks(18),
      framed("       This program computes the values  ") + blanks(18),
      framed(" of the components required to build a   ") + blanks(18),
      framed(" schmitt trigger using an op-amp as the  ") + blanks(18),
      framed(" active device. This design uses a dual  ") + blanks(18),
      framed(" supply rail and selects a bipolar or    ") + blanks(18),
      framed(" bifet op-amp. The user selects at what  ") + blanks(18),
      framed(" voltage point on the input signal to    ") + blanks(18),
      framed(" triger the output.                      ") + blanks(18),
      bottom + blanks(18),
      empty,
      empty,
      empty,
      empty,
      empty,
      blanks(28) + "Press <ENTER> to continue." + blanks(26),
  };
  for (int row = 0; row < 25; ++row) EXPECT_EQ(s.text[row], text[row]) << "row " << row + 1;

  // Backgrounds: 3 cyan, 1 blue, 0 black shadow.
  const std::string cyan(80, '3');
  const std::string blue(80, '1');
  const std::string boxRow =
      std::string(19, '3') + std::string(43, '1') + "00" + std::string(16, '3');
  const std::string shadowRow = std::string(21, '3') + std::string(43, '0') + std::string(16, '3');
  const std::string boxTop = std::string(19, '3') + std::string(43, '1') + std::string(18, '3');
  std::vector<std::string> bg = {blue,      cyan,   cyan,   boxTop, boxRow, boxRow,    boxRow,
                                 shadowRow, cyan,   boxTop, boxRow, boxRow, boxRow,    boxRow,
                                 boxRow,    boxRow, boxRow, boxRow, boxRow, shadowRow, cyan,
                                 cyan,      cyan,   blue,   blue};
  for (int row = 0; row < 25; ++row) EXPECT_EQ(s.bg[row], bg[row]) << "row " << row + 1;

  // Frames yellow, texts bright white.
  EXPECT_EQ(s.fg[3].substr(19, 43), std::string(43, 'E'));
  EXPECT_EQ(s.fg[4][19], 'E');
  EXPECT_EQ(s.fg[4][61], 'E');
  EXPECT_EQ(s.fg[4].substr(20, 41), std::string(41, 'F'));
  EXPECT_EQ(s.fg[0], std::string(80, 'F'));
  EXPECT_EQ(s.fg[24], std::string(80, 'F'));
}

TEST(TitleScreen, AnyLineLeadsToTheMainMenu) {
  for (const char* entry : {"\n", "hello\n", "3\n", "1,2\n\n"}) {
    ProgramRun run(typed(entry));
    ASSERT_EQ(run.end.reason, ProgramEnd::Reason::ScriptEnded) << entry;
    const TextSnapshot& last = run.waits.rbegin()->second;
    EXPECT_NE(last.text[5].find("MAIN MENU"), std::string::npos) << entry;
  }
}

TEST(TitleScreen, TypedTextShowsFromColumn55) {
  ProgramRun run(typed("abc\n"));
  const TextSnapshot& s = run.at(3);
  EXPECT_EQ(s.text[24].substr(54, 3), "abc");
  EXPECT_EQ(s.fg[24].substr(54, 3), "FFF");
  EXPECT_EQ(s.bg[24].substr(54, 3), "111");
}

}  // namespace
}  // namespace kelvoran::testing
