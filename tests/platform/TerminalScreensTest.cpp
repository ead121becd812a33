// The screens as a user sees them in a terminal: the real binary on a
// pseudo-terminal, read cell by cell with libvterm.
#include <gtest/gtest.h>
#include <signal.h>
#include <vterm.h>

#include "tests/support/Printers.h"
#include "tests/support/VtermSession.h"

namespace kelvoran::testing {
namespace {

std::string rep(int n, const std::string& s) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}
std::string blanks(int n) {
  return std::string(n, ' ');
}

// One row as expected: its text, and per cell the PC background colour and
// the foreground colour of every cell that shows ink (' ' where it is blank).
struct Row {
  std::string text = blanks(80);  // UTF-8
  std::string bg = std::string(80, '3');
  std::string fg = blanks(80);

  // Puts a text at a column with its colours.
  Row& put(int column, const std::string& utf8, char fgColor, char bgColor) {
    std::vector<std::string> cells = split(text);
    std::vector<std::string> chars = split(utf8);
    for (std::size_t k = 0; k < chars.size(); ++k) {
      std::size_t at = column - 1 + k;
      cells[at] = chars[k];
      bg[at] = bgColor;
      fg[at] = chars[k] == " " ? ' ' : fgColor;
    }
    text.clear();
    for (const auto& cell : cells) text += cell;
    return *this;
  }
  // Gives columns from..to a background colour.
  Row& paint(int from, int to, char bgColor) {
    for (int c = from; c <= to; ++c) bg[c - 1] = bgColor;
    return *this;
  }
  static std::vector<std::string> split(const std::string& utf8) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < utf8.size();) {
      auto b = static_cast<unsigned char>(utf8[i]);
      int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      out.push_back(utf8.substr(i, n));
      i += n;
    }
    return out;
  }
};

// The foreground colours of the cells that show ink.
std::string inkColors(const VtermSession& s, int row) {
  std::string fg = s.foregroundRow(row);
  for (int c = 1; c <= 80; ++c)
    if (s.cell(row, c).text == " ") fg[c - 1] = ' ';
  return fg;
}

void expectScreen(const VtermSession& s, const std::vector<Row>& rows) {
  for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
    const Row& want = rows[r - 1];
    EXPECT_EQ(s.text(r, 1, 80), want.text) << "row " << r << "\n" << s.screenText();
    EXPECT_EQ(s.backgroundRow(r).substr(0, 80), want.bg) << "background of row " << r;
    EXPECT_EQ(inkColors(s, r).substr(0, 80), want.fg) << "foreground of row " << r;
  }
}

// The title screen while its Enter is read, after the bottom line scrolled it.
std::vector<Row> titleScreen() {
  std::vector<Row> rows(25);
  rows[0].put(1, blanks(36) + "ZEMBRATIC" + blanks(35), 'F', '1');
  const std::string frame = rep(41, "═");
  auto box = [&](int top, int bottom, const std::vector<std::string>& lines) {
    rows[top - 1].put(20, "╔" + frame + "╗", 'E', '1');
    for (int r = top + 1; r < bottom; ++r) {
      rows[r - 1].put(20, "║", 'E', '1').put(62, "║", 'E', '1').paint(63, 64, '0');
      rows[r - 1].put(21, lines[r - top - 1], 'F', '1');
    }
    rows[bottom - 1].put(20, "╚" + frame + "╝", 'E', '1').paint(63, 64, '0');
    rows[bottom].paint(22, 64, '0');
  };
  box(4, 7, {"         SCHMITT TRIGGER OP-AMP          ", blanks(41)});
  box(10, 19,
      {"       This program computes the values  ", " of the components required to build a   ",
       " schmitt trigger using an op-amp as the  ", " active device. This design uses a dual  ",
       " supply rail and selects a bipolar or    ", " bifet op-amp. The user selects at what  ",
       " voltage point on the input signal to    ", " triger the output.                      "});
  rows[23].paint(1, 80, '1');
  rows[24].put(1, blanks(28) + "Press <ENTER> to continue." + blanks(26), 'F', '1');
  return rows;
}

// The main menu while the choice is read.
std::vector<Row> mainMenu() {
  std::vector<Row> rows(25);
  rows[0].put(1, blanks(25) + "YOLT - SCHMITT TRIGGER OP-AMP" + blanks(26), 'F', '1');
  rows[4].put(20, "╔" + rep(38, "═") + "╗", 'E', '1');
  rows[5].put(20, "║               MAIN MENU              ║", 'E', '1');
  rows[6].put(20, "╚" + rep(38, "═") + "╝", 'E', '1');
  const char* choices[] = {
      "   (1) Inverting Schmitt Trigger.       ", "   (2) Noninverting Schmitt Trigger.    ",
      "   (3) End this program.                ", "       Selection is                     "};
  for (int r = 8; r <= 16; ++r) rows[r - 1].paint(20, 59, '7');
  for (int i = 0; i < 4; ++i) rows[8 + 2 * i].put(20, choices[i], '0', '7');
  rows[14].paint(40, 42, '1');
  for (int r = 6; r <= 17; ++r) rows[r - 1].paint(60, 61, '0');
  rows[16].paint(22, 61, '0');
  rows[23].paint(1, 80, '1');
  rows[24].put(1, blanks(17) + "Make a selection from the MAIN MENU then <ENTER>." + blanks(14),
               'F', '1');
  return rows;
}

bool atTitle(VtermSession& s) {
  return s.waitForText(25, 29, "Press <ENTER> to continue.");
}
bool atMenu(VtermSession& s) {
  return s.waitForText(6, 36, "MAIN MENU") && s.waitForText(15, 27, "Selection is");
}

// In a terminal of 16 colours and more the bright colours are its own 8-15;
// in one of eight they are bold.
class TerminalTitle : public ::testing::TestWithParam<const char*> {};

TEST_P(TerminalTitle, TitleScreenCellByCellWithItsColours) {
  VtermOptions options;
  options.env["TERM"] = GetParam();
  VtermSession s(options);
  ASSERT_TRUE(atTitle(s)) << s.screenText();
  s.settle();
  EXPECT_TRUE(s.altScreen());
  expectScreen(s, titleScreen());
  EXPECT_TRUE(s.cursorVisible());
  EXPECT_EQ(s.cursorRow(), 25);
  EXPECT_EQ(s.cursorColumn(), 55);
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalTitle,
                         ::testing::Values("xterm-256color", "xterm", "screen"),
                         [](const auto& info) { return caseName(info.param); });

// Insert mode on, a scrolling region of a few rows and no wrap at the margin,
// as an earlier program may leave the terminal, on a terminal without an
// alternate screen that would start afresh: the title screen is whole.
TEST(TerminalScreens, TitleScreenIsWholeWhateverModesTheTerminalWasLeftIn) {
  VtermOptions options;
  options.env["TERM"] = "linux";
  options.leftBehind = "\033[4h\033[3;10r\033[?7l";
  VtermSession s(options);
  ASSERT_TRUE(atTitle(s)) << s.screenText();
  s.settle();
  const std::vector<Row> rows = titleScreen();
  for (int r = 1; r <= 25; ++r)
    EXPECT_EQ(s.text(r, 1, 80), rows[r - 1].text) << "row " << r << "\n" << s.screenText();
  // Later frames write over what is there: the menu, then a typed choice.
  s.type("\r");
  ASSERT_TRUE(atMenu(s)) << s.screenText();
  s.type("12");
  s.settle();
  std::vector<Row> menu = mainMenu();
  menu[14].put(41, "12", '0', '7');
  for (int r = 1; r <= 25; ++r)
    EXPECT_EQ(s.text(r, 1, 80), menu[r - 1].text) << "row " << r << "\n" << s.screenText();
}

TEST(TerminalScreens, CursorIsAnUnderlineInOverwriteMode) {
  VtermSession s;
  ASSERT_TRUE(atTitle(s));
  s.settle();
  EXPECT_EQ(s.cursorShape(), VTERM_PROP_CURSORSHAPE_UNDERLINE);
}

TEST(TerminalScreens, EnterShowsTheMainMenuAndInsertMakesTheCursorTaller) {
  VtermSession s;
  ASSERT_TRUE(atTitle(s));
  s.type("\r");
  ASSERT_TRUE(atMenu(s)) << s.screenText();
  s.settle();
  expectScreen(s, mainMenu());
  EXPECT_TRUE(s.cursorVisible());
  EXPECT_EQ(s.cursorRow(), 15);
  EXPECT_EQ(s.cursorColumn(), 41);
  EXPECT_EQ(s.cursorShape(), VTERM_PROP_CURSORSHAPE_UNDERLINE);
  s.press(VTERM_KEY_INS);
  EXPECT_TRUE(s.waitUntil([&] { return s.cursorShape() == VTERM_PROP_CURSORSHAPE_BLOCK; }));
  EXPECT_TRUE(s.cursorVisible());
}

TEST(TerminalScreens, SevenBeepsOnceAndShowsTheNotice) {
  VtermSession s;
  ASSERT_TRUE(atTitle(s));
  s.type("\r");
  ASSERT_TRUE(atMenu(s));
  s.type("7\r");
  ASSERT_TRUE(s.waitForText(11, 15, "You must select 1, 2, or 3 from the MAIN MENU"))
      << s.screenText();
  ASSERT_TRUE(s.waitForText(13, 18, "Press <ENTER> to return to the MAIN MENU."));
  s.settle();
  EXPECT_EQ(s.bells(), 1);
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(s.backgroundRow(r), std::string(80, '1')) << "row " << r;
  EXPECT_EQ(s.rowText(25),
            blanks(17) + "Make a selection from the MAIN MENU then <ENTER>." + blanks(14));
  EXPECT_EQ(s.cursorRow(), 13);
  EXPECT_EQ(s.cursorColumn(), 59);
  s.type("\r");
  ASSERT_TRUE(atMenu(s));
  s.settle();
  expectScreen(s, mainMenu());
  EXPECT_EQ(s.bells(), 1);
}

TEST(TerminalScreens, RejectedEntryIsAnsweredTwoRowsBelow) {
  VtermSession s;
  ASSERT_TRUE(atTitle(s));
  s.type("\r");
  ASSERT_TRUE(atMenu(s));
  s.type("1,2\r");
  ASSERT_TRUE(s.waitForText(17, 1, "Redo from start")) << s.screenText();
  EXPECT_TRUE(s.waitUntil([&] { return s.cursorRow() == 18 && s.cursorColumn() == 1; }));
  EXPECT_EQ(s.text(15, 41, 3), "1,2");
}

// A terminal too small for the screen shows the part around the cursor, what
// is typed included, and the screen comes back whole, having lost no key,
// once the terminal is large enough.
TEST(TerminalScreens, SmallTerminalShowsThePartAroundTheCursorUntilItIsLargeEnough) {
  VtermOptions options;
  options.rows = 20;
  options.columns = 70;
  VtermSession s(options);
  ASSERT_TRUE(s.waitForText(20, 29, "Press <ENTER> to continue.")) << s.screenText();
  EXPECT_TRUE(s.cursorVisible());
  s.resize(25, 80);
  ASSERT_TRUE(atTitle(s)) << s.screenText();
  s.settle();
  expectScreen(s, titleScreen());
  EXPECT_TRUE(s.cursorVisible());

  s.type("\r");
  ASSERT_TRUE(atMenu(s));
  s.resize(24, 79);
  ASSERT_TRUE(s.waitForText(15, 27, "Selection is")) << s.screenText();
  s.type("9");
  ASSERT_TRUE(s.waitForText(15, 41, "9")) << s.screenText();
  EXPECT_EQ(s.cursorRow(), 15);
  EXPECT_EQ(s.cursorColumn(), 42);
  s.resize(30, 100);
  ASSERT_TRUE(atMenu(s)) << s.screenText();
  ASSERT_TRUE(s.waitForText(25, 18, "Make a selection")) << s.screenText();
  s.settle();
  std::vector<Row> menu = mainMenu();
  menu[14].put(41, "9", 'F', '1');
  expectScreen(s, menu);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(s.text(r, 81, 20), blanks(20)) << "right of row " << r;
  for (int r = 26; r <= 30; ++r) EXPECT_EQ(s.rowText(r), blanks(100)) << "row " << r;
}

// Stopped with SIGTSTP the program gives the terminal back, and when it goes
// on it draws the whole screen again (here at once: the process group of a
// terminal's own first process has no shell to stop it for). A continue after
// a stop, during which a shell may have written over the screen, does the same.
TEST(TerminalScreens, AfterAStopTheWholeScreenIsDrawnAgain) {
  VtermSession s;
  ASSERT_TRUE(atTitle(s));
  s.type("\r");
  ASSERT_TRUE(atMenu(s));
  s.type("9");
  ASSERT_TRUE(s.waitForText(15, 41, "9"));
  std::vector<Row> menu = mainMenu();
  menu[14].put(41, "9", 'F', '1');
  for (int signal : {SIGTSTP, SIGSTOP}) {
    s.settle();
    std::size_t before = s.output().size();
    s.sendSignal(signal);
    if (signal == SIGSTOP) {
      s.settle();
      s.sendSignal(SIGCONT);
    }
    // Drawn whole: the screen cleared, then every cell that is not the blank
    // it was cleared in.
    EXPECT_TRUE(s.waitUntil([&] {
      const std::size_t clear = s.output().find("\x1b[2J", before);
      return clear != std::string::npos && s.output().size() > clear + 500;
    })) << "signal "
        << signal << ": " << s.output().size() - before << " bytes";
    s.settle();
    EXPECT_TRUE(s.altScreen());
    expectScreen(s, menu);
    EXPECT_TRUE(s.cursorVisible());
    EXPECT_EQ(s.cursorRow(), 15);
    EXPECT_EQ(s.cursorColumn(), 42);
  }
  s.type(
      "\x1b"
      "3\r");
  EXPECT_EQ(s.waitExit(), 0);
  EXPECT_FALSE(s.altScreen());
}

// The graphics page in 80 by 30 cells: printed values as characters, the
// drawing as line symbols, areas of one colour as blanks in it, and in a
// terminal of only 25 rows the part with the values and the prompt.
TEST(TerminalScreens, ResultsPageShowsItsValuesAsText) {
  VtermOptions options;
  options.rows = 30;
  VtermSession s(options);
  ASSERT_TRUE(atTitle(s));
  s.type("\r");
  ASSERT_TRUE(atMenu(s));
  for (const char* entry : {"1\r", "1000\r", "10\r", "15\r", "2\r", "5\r"}) {
    s.settle(100ms);
    s.type(entry);
  }
  ASSERT_TRUE(s.waitForText(30, 21, "Press <ENTER> to return to the MAIN MENU.")) << s.screenText();
  s.settle();
  std::string screen = s.screenText();
  for (const char* value : {"INVERTING SCHMITT TRIGGER", "Vin", "Vout", "IC1", "300 KΩ", "51 KΩ",
                            "NE531N", "28 Vpk-pk", "+- 15 Volts", "1 kHz"})
    EXPECT_NE(screen.find(value), std::string::npos) << value << "\n" << screen;
  EXPECT_NE(screen.find("──────────"), std::string::npos) << "a wire drawn as a line";
  VtermCell vin = s.cell(8, 19);
  EXPECT_EQ(vin.text, "V");
  EXPECT_EQ(pcColor(vin.bg), 0);
  // The blue inside of the frame: blanks on blue, no glyph.
  for (int column = 3; column <= 17; ++column) {
    VtermCell inside = s.cell(4, column);
    EXPECT_EQ(inside.text, " ") << "column " << column;
    EXPECT_EQ(pcColor(inside.bg), 1) << "column " << column;
  }

  s.resize(25, 80);
  ASSERT_TRUE(s.waitForText(25, 21, "Press <ENTER> to return to the MAIN MENU.")) << s.screenText();
  EXPECT_TRUE(s.waitForText(14, 11, "300 KΩ")) << s.screenText();
  EXPECT_EQ(s.cursorRow(), 25);
  s.resize(30, 80);
  EXPECT_TRUE(s.waitForText(30, 21, "Press <ENTER> to return to the MAIN MENU."));
  EXPECT_TRUE(s.waitForText(1, 21, "YOLT - INVERTING")) << s.screenText();
  s.type("\r");
  EXPECT_TRUE(atMenu(s)) << s.screenText();
  s.settle();
  for (int r = 26; r <= 30; ++r) EXPECT_EQ(s.rowText(r), blanks(80)) << "row " << r;
}

}  // namespace
}  // namespace kelvoran::testing
