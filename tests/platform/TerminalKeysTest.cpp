// Keys as a terminal sends them reach the line editor as its own keys,
// whatever the terminal's entry knows, and nothing typed reaches the
// terminal as a control sequence.
#include <gtest/gtest.h>
#include <vterm.h>

#include <thread>

#include "tests/support/Printers.h"
#include "tests/support/ProcessFigures.h"
#include "tests/support/VtermSession.h"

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

// Waits until a process has read more than `before` bytes; false when it
// has not within a second.
bool readPast(pid_t pid, long long before) {
  const auto deadline = std::chrono::steady_clock::now() + 1s;
  while (bytesRead(pid) <= before) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(100us);
  }
  return true;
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
                         ::testing::Values("xterm-256color", "screen", "linux"),
                         [](const auto& info) { return caseName(info.param); });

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

// Sequences the entry does not know, reports nobody asked for and a key whose
// bytes a slow link split all leave the entry as typed; mouse reporting that
// an earlier program left on is switched off.
TEST(TerminalKey, UnknownAndSplitSequencesLeaveTheEntryAsTyped) {
  VtermOptions options;
  options.leftBehind = "\x1b[?1000h\x1b[?1006h\x1b[?1004h";
  VtermSession s(options);
  toMenu(s);
  EXPECT_EQ(s.mouseMode(), 0);
  s.type("12");
  ASSERT_TRUE(s.waitForText(15, 41, "12"));
  // Apart by more than the bells' least gap, so that each beep is heard.
  for (const char* sequence : {"\x1b[[A", "\x1b[25~", "\x1b[I", "\x1b[O", "\x1b[E", "\x1b[57399u",
                               "\x1b[<0;1;1M", "\x1b[200~", "\x1b[201~"}) {
    s.type(sequence);
    s.settle(80ms);
  }
  EXPECT_EQ(s.bells(), 2);  // Esc [ E and the kitty key
  EXPECT_EQ(entry(s), "12        ");
  // Each part in a read of its own: the next goes once the program has read
  // the one before, well within the lone Esc's wait.
  for (const char* part : {"\x1b", "[", "D"}) {
    const long long before = bytesRead(s.pid());
    s.type(part);
    ASSERT_TRUE(readPast(s.pid(), before)) << "the program never read " << caseName(part);
  }
  EXPECT_TRUE(cursorAt(s, 42)) << s.cursorColumn();
  s.settle();
  EXPECT_EQ(entry(s), "12        ");
  EXPECT_EQ(s.bells(), 2);
}

TEST(TerminalKey, PasteArrivesAsTypedTextWithoutItsControls) {
  VtermSession s;
  toMenu(s);
  s.paste(
      "3\x1b"
      "4");
  EXPECT_TRUE(s.waitForText(15, 41, "34")) << entry(s);
  s.settle();
  EXPECT_EQ(s.bells(), 0);
}

// A flood of keys past the line's limit beeps at most once in the bells'
// least gap, not once a key.
TEST(TerminalKey, BellsComeAtMostOnceInTheirGap) {
  VtermSession s;
  toMenu(s);
  const auto start = std::chrono::steady_clock::now();
  s.type(std::string(255 + 200, '7'));
  ASSERT_TRUE(s.waitUntil([&] { return s.bells() >= 1; }));
  s.settle();
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LE(s.bells(), took / 50ms + 1) << "in " << took / 1ms << " ms";
}

// Without UTF-8 the boxes come from each terminal's own line-drawing set,
// made ready (enacs) where the terminal needs that.
class TerminalLineDrawing : public ::testing::TestWithParam<const char*> {};

TEST_P(TerminalLineDrawing, DrawsTheTitleScreensBoxes) {
  VtermOptions options;
  options.env["LANG"] = "C";
  options.env["TERM"] = GetParam();
  VtermSession s(options);
  ASSERT_TRUE(s.waitForText(25, 29, "Press <ENTER> to continue.")) << s.screenText();
  EXPECT_EQ(s.text(4, 20, 3), "┌──") << s.screenText();
  EXPECT_EQ(s.text(5, 20, 1), "│");
  EXPECT_EQ(s.text(7, 62, 1), "┘");
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalLineDrawing,
                         ::testing::Values("xterm-256color", "vt100", "screen", "linux"),
                         [](const auto& info) { return caseName(info.param); });

// Without UTF-8 the boxes are drawn with the terminal's line-drawing set, and
// an escape sequence typed at a prompt is one unknown key: a beep, nothing in
// the entry and nothing sent on to the terminal.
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
  s.type("ab\x1b]2;pwned\x07");
  EXPECT_TRUE(s.waitUntil([&] { return s.bells() == 1; })) << entry(s);
  s.type("\xc3\xa9");  // UTF-8 bytes in a locale that has no such character
  s.settle();
  EXPECT_EQ(s.title(), "");
  EXPECT_EQ(entry(s), "ab        ");
  EXPECT_EQ(s.text(14, 41, 10), std::string(10, ' '));
}

}  // namespace
}  // namespace kelvoran::testing
