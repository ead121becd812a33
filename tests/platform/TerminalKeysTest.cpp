// Keys as a terminal sends them reach the line editor as its own keys,
// whatever the terminal's entry knows, and nothing typed reaches the
// terminal as a control sequence.
#include <gtest/gtest.h>
#include <vterm.h>

#include "VtermSession.h"

namespace kelvoran::testing {
namespace {

constexpr const char* ctrlLeft = "\x1b[1;5D";
constexpr const char* ctrlRight = "\x1b[1;5C";
constexpr const char* ctrlEnd = "\x1b[1;5F";

// Starts the program and presses Enter on the title screen.
void toMenu(VtermSession& s) {
  ASSERT_TRUE(s.waitForText(25, 29, "Press <ENTER> to continue.")) << s.screenText();
  s.type("\r");
  ASSERT_TRUE(s.waitForText(15, 27, "Selection is")) << s.screenText();
}

// The menu's entry as typed so far (from column 41).
std::string entry(const VtermSession& s, int length = 10) {
  return s.text(15, 41, length);
}

bool cursorAt(VtermSession& s, int column) {
  return s.waitUntil([&] { return s.cursorRow() == 15 && s.cursorColumn() == column; });
}

class TerminalKeys : public ::testing::TestWithParam<const char*> {};

TEST_P(TerminalKeys, CtrlArrowsAndCtrlEndEditByWords) {
  VtermOptions options;
  options.env["TERM"] = GetParam();
  VtermSession s(options);
  toMenu(s);
  s.type("ab cd ef");
  ASSERT_TRUE(s.waitForText(15, 41, "ab cd ef")) << s.screenText();
  s.type(ctrlLeft);
  EXPECT_TRUE(cursorAt(s, 47)) << s.cursorColumn();
  s.type(ctrlLeft);
  EXPECT_TRUE(cursorAt(s, 44)) << s.cursorColumn();
  s.type(ctrlEnd);
  EXPECT_TRUE(s.waitForText(15, 41, "ab        ")) << entry(s);
  s.type("X");
  EXPECT_TRUE(s.waitForText(15, 41, "ab X      ")) << entry(s);
  s.type(ctrlLeft);
  s.type(ctrlLeft);
  EXPECT_TRUE(cursorAt(s, 41)) << s.cursorColumn();
  s.type(ctrlRight);
  EXPECT_TRUE(cursorAt(s, 44)) << s.cursorColumn();
  s.settle();
  EXPECT_EQ(s.bells(), 0);
}

TEST_P(TerminalKeys, EscErasesAtOnceAndCharactersMapToTheCodePage) {
  VtermOptions options;
  options.env["TERM"] = GetParam();
  VtermSession s(options);
  toMenu(s);
  s.type("zz");
  ASSERT_TRUE(s.waitForText(15, 41, "zz"));
  s.type("\x1b");
  EXPECT_TRUE(s.waitForText(15, 41, "  ", 1s)) << "Esc waits for no further byte";
  EXPECT_TRUE(cursorAt(s, 41));
  s.type("é½Ω");
  EXPECT_TRUE(s.waitForText(15, 41, "é½Ω")) << entry(s);
  s.type("€");  // not in the code page: refused with a beep
  EXPECT_TRUE(s.waitUntil([&] { return s.bells() == 1; }));
  s.type("\x7f");  // Backspace as most terminals send it
  EXPECT_TRUE(s.waitForText(15, 41, "é½ ")) << entry(s);
  s.type("\b");  // and as Ctrl+H
  EXPECT_TRUE(s.waitForText(15, 41, "é  ")) << entry(s);
  s.settle();
  EXPECT_EQ(s.bells(), 1);
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalKeys,
                         ::testing::Values("xterm-256color", "screen", "linux"));

TEST(TerminalKey, EditingKeysInTheTerminalsOwnEncoding) {
  VtermSession s;
  toMenu(s);
  s.type("abc");
  ASSERT_TRUE(s.waitForText(15, 41, "abc"));
  s.press(VTERM_KEY_HOME);
  EXPECT_TRUE(cursorAt(s, 41));
  s.press(VTERM_KEY_DEL);
  EXPECT_TRUE(s.waitForText(15, 41, "bc "));
  s.press(VTERM_KEY_END);
  EXPECT_TRUE(cursorAt(s, 43));
  s.type("\t");
  EXPECT_TRUE(cursorAt(s, 49)) << s.cursorColumn();
  s.press(VTERM_KEY_LEFT);
  EXPECT_TRUE(cursorAt(s, 48));
  s.press(VTERM_KEY_HOME);
  EXPECT_TRUE(cursorAt(s, 41));
  s.press(VTERM_KEY_INS);
  s.type("a");
  EXPECT_TRUE(s.waitForText(15, 41, "abc")) << entry(s);
  s.press(VTERM_KEY_FUNCTION(1));  // function keys do nothing
  s.press(VTERM_KEY_FUNCTION(12));
  s.settle();
  EXPECT_EQ(s.bells(), 0);
  s.press(VTERM_KEY_UP);  // keys the editor does not name only beep
  EXPECT_TRUE(s.waitUntil([&] { return s.bells() == 1; }));
  EXPECT_EQ(entry(s, 3), "abc");
}

// Without UTF-8 the boxes are drawn with the terminal's line-drawing set, and
// bytes typed as an escape sequence arrive as plain characters.
TEST(TerminalKey, PlainLocaleDrawsBoxesAndShowsNoTypedControls) {
  VtermOptions options;
  options.env["LANG"] = "C";
  VtermSession s(options);
  ASSERT_TRUE(s.waitForText(25, 29, "Press <ENTER> to continue.")) << s.screenText();
  EXPECT_EQ(s.text(4, 20, 3), "┌──") << s.screenText();
  EXPECT_EQ(s.text(5, 20, 1), "│");
  EXPECT_EQ(s.text(7, 62, 1), "┘");
  s.type("\r");
  ASSERT_TRUE(s.waitForText(15, 27, "Selection is")) << s.screenText();
  s.type("\x1b]2;pwned\x07");
  EXPECT_TRUE(s.waitForText(15, 41, "]2;pwned")) << entry(s);
  s.type("\xc3\xa9");  // UTF-8 bytes in a locale that has no such character
  s.settle();
  EXPECT_EQ(s.title(), "");
  EXPECT_EQ(entry(s), "]2;pwned  ");
  EXPECT_EQ(s.text(14, 41, 10), std::string(10, ' '));
}

}  // namespace
}  // namespace kelvoran::testing
