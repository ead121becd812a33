// The line editor: the editing keys, the line's limit, Redo from start and
// the break, on a text screen fed by scripted keys.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/scripted/ScriptedDevice.h"
#include "screen/LineEditor.h"
#include "screen/Screens.h"
#include "tests/support/Printers.h"

namespace kelvoran {
namespace {

const Key left{KeyCode::Left}, right{KeyCode::Right}, home{KeyCode::Home}, end{KeyCode::End};
const Key ins{KeyCode::Insert}, del{KeyCode::Delete}, bs{KeyCode::Backspace};
const Key ctrlLeft{KeyCode::CtrlLeft}, ctrlRight{KeyCode::CtrlRight}, ctrlEnd{KeyCode::CtrlEnd};
const Key esc{KeyCode::Escape}, tab{KeyCode::Tab}, enter{KeyCode::Enter}, breakKey{KeyCode::Break};
const Key function{KeyCode::Function}, other{KeyCode::Other};

std::string padded(const std::string& text) {
  return text + std::string(80 - text.size(), ' ');
}

// A text screen fed by scripted keys; its rows can be marked "row 1" ... "row
// 25" to see where each row went.
class LineInput : public ::testing::Test {
 protected:
  std::string read(const std::vector<Key>& keys, std::string_view prompt = "") {
    device.feed(keys);
    return readLine(screen, device, prompt);
  }

  void markRows() {
    for (int row = 1; row <= 25; ++row) {
      screen.moveCursor(row, 1);
      screen.printText(mark(row), false);
    }
  }
  static std::string mark(int row) { return "row " + std::to_string(row); }

  void expectCursor(int row, int column) {
    EXPECT_EQ(screen.cursorRow(), row);
    EXPECT_EQ(screen.cursorColumn(), column);
  }

  Screens screens;
  TextScreen& screen = screens.text;
  ScriptedDevice device{screens, {}};
};

struct EditCase {
  const char* name;
  std::vector<Key> keys;  // Enter is added
  std::string line;
  int beeps = 0;
};

TEST_F(LineInput, EditingKeys) {
  const EditCase cases[] = {
      {"characters", typed("abc"), "abc"},
      {"overwrite at the start", keys({typed("abc"), {home}, typed("X")}), "Xbc"},
      {"insert", keys({typed("abc"), {home, ins}, typed("X")}), "Xabc"},
      {"insert in the middle", keys({typed("abc"), {left, ins}, typed("XY")}), "abXYc"},
      {"Ins twice is overwrite", keys({typed("abc"), {home, ins, ins}, typed("X")}), "Xbc"},
      {"insert stays over Right", keys({typed("abc"), {home, ins, right}, typed("X")}), "aXbc"},
      {"Home ends insert", keys({typed("abc"), {ins, home}, typed("X")}), "Xbc"},
      {"End ends insert", keys({typed("abc"), {home, ins, end, left}, typed("X")}), "abX"},
      {"Ctrl+Left ends insert", keys({typed("ab cd"), {ins, ctrlLeft}, typed("X")}), "ab Xd"},
      {"Ctrl+Right ends insert", keys({typed("ab cd"), {home, ins, ctrlRight}, typed("X")}),
       "ab Xd"},
      {"Ctrl+End ends insert",
       keys({typed("abcd"), {left, left, ins, ctrlEnd}, typed("XY"), {left}, typed("Z")}), "abXZ"},
      {"Esc ends insert", keys({typed("abc"), {ins, esc}, typed("xy"), {left}, typed("z")}), "xz"},
      {"Backspace", keys({typed("abc"), {bs}}), "ab"},
      {"Backspace in the middle", keys({typed("abcd"), {left, left, bs}}), "acd"},
      {"Backspace at the start", keys({typed("abc"), {home, bs}}), "bc"},
      {"Backspace on an empty line", keys({{bs}, typed("a")}), "a"},
      {"Del", keys({typed("abc"), {home, del}}), "bc"},
      {"Del at the end", keys({typed("abc"), {del}}), "abc"},
      {"Left and Right", keys({typed("abc"), {left, left, right}, typed("X")}), "abX"},
      {"Left at the start", keys({typed("abc"), {home, left}, typed("X")}), "Xbc"},
      {"Right at the end adds a blank", keys({typed("ab"), {right}, typed("c")}), "ab c"},
      {"End", keys({typed("abc"), {home, end}, typed("d")}), "abcd"},
      {"Ctrl+Left", keys({typed("one two"), {ctrlLeft}, typed("X")}), "one Xwo"},
      {"Ctrl+Left twice", keys({typed("one two"), {ctrlLeft, ctrlLeft}, typed("X")}), "Xne two"},
      {"Ctrl+Left over punctuation", keys({typed("one; two!"), {ctrlLeft}, typed("X")}),
       "one; Xwo!"},
      {"Ctrl+Left inside a word", keys({typed("abc def"), {left, ctrlLeft}, typed("X")}),
       "abc Xef"},
      {"Ctrl+Left at the start", keys({typed("  ab"), {home, right, ctrlLeft}, typed("X")}),
       "X ab"},
      {"Ctrl+Right", keys({typed("one two three"), {home, ctrlRight}, typed("X")}),
       "one Xwo three"},
      {"Ctrl+Right past the last word",
       keys({typed("one two"), {home, ctrlRight, ctrlRight}, typed("X")}), "one twoX"},
      {"Ctrl+Right over punctuation", keys({typed("a--b"), {home, ctrlRight}, typed("X")}), "a--X"},
      {"Ctrl+End", keys({typed("abcdef"), {left, left, left, ctrlEnd}}), "abc"},
      {"Esc", keys({typed("abc"), {esc}, typed("d")}), "d"},
      {"Tab", keys({typed("ab"), {tab}, typed("c")}), "ab      c"},
      {"Tab on a multiple of 8", keys({typed("abcdefgh"), {tab}, typed("x")}), "abcdefgh        x"},
      {"Tab after a quote", keys({typed("\""), {tab}, typed("x")}), "       x"},
      {"Tab in insert mode", keys({typed("xab"), {home, right, ins, tab}}), "x       ab"},
      {"Tab in overwrite mode", keys({typed("abcdefghij"), {home, right, tab}, typed("X")}),
       "a       Xj"},
      {"Enter in the middle", keys({typed("abc"), {home, left}}), "abc"},
      {"function keys do nothing", keys({typed("a"), {function}, typed("b")}), "ab"},
      {"other keys beep", keys({typed("a"), {other}, typed("b")}), "ab", 1},
      {"control characters beep", keys({typed("a"), {Key::character(7)}, typed("b")}), "ab", 1},
      {"upper half characters", typed("10 kΩ ±5%"),
       "10 k\xEA \xF1"
       "5%"},
  };
  for (const EditCase& c : cases) {
    Screens s;
    ScriptedDevice d(s, keys({c.keys, {enter}}));
    EXPECT_EQ(readLine(s.text, d, ""), c.line) << c.name;
    EXPECT_EQ(d.beeps(), c.beeps) << c.name;
    EXPECT_EQ(d.keysLeft(), 0u) << c.name;
  }
}

TEST_F(LineInput, ItemRules) {
  struct ItemCase {
    const char* line;
    std::optional<std::string> item;
  };
  const ItemCase cases[] = {
      {"", ""},
      {"  m ", "m"},
      {"  3  ", "3"},
      {"a b", "a b"},
      {"1,2", std::nullopt},
      {",", std::nullopt},
      {"1 ,", std::nullopt},
      {"\"a,b\"", "a,b"},
      {"\"a,b", "a,b"},
      {"  \"  x  \"  ", "  x  "},
      {"\"\"", ""},
      {"\"a\"b", std::nullopt},
      {"\"a\" ,", std::nullopt},
      {"a\"b", "a\"b"},
      {"a\"b,c\"", std::nullopt},
  };
  for (const ItemCase& c : cases) EXPECT_EQ(lineItem(c.line), c.item) << '"' << c.line << '"';
}

TEST_F(LineInput, PromptAndCharactersInTheCurrentColours) {
  screen.setColors(14, 9);
  screen.moveCursor(5, 10);
  EXPECT_EQ(read(typed("ab\n"), "Name: "), "ab");
  EXPECT_EQ(screen.rowText(5), padded(std::string(9, ' ') + "Name: ab"));
  EXPECT_EQ(screen.cell(5, 16), (Cell{'a', 14, 1, false}));
  EXPECT_EQ(screen.cell(5, 10), (Cell{'N', 14, 1, false}));
  EXPECT_EQ(screen.cell(5, 18), (Cell{' ', 7, 0, false}));  // nothing written past the line
  expectCursor(6, 1);
  EXPECT_EQ(screen.foreground(), 14);
  EXPECT_EQ(screen.background(), 9);
}

TEST_F(LineInput, EnterEndsTheLineFromTheCursorsRow) {
  screen.moveCursor(15, 41);
  EXPECT_EQ(read(typed("1\n")), "1");
  expectCursor(16, 1);

  // A line that fills its row up to column 80 moves down one row, not two.
  screen.moveCursor(12, 71);
  EXPECT_EQ(read(typed("0123456789\n")), "0123456789");
  expectCursor(13, 1);

  // From the first row of a line that continues on the next: the line is ended
  // from the row the cursor is on.
  screen.moveCursor(10, 75);
  EXPECT_EQ(read(keys({typed("abcdefghij"), {home, enter}})), "abcdefghij");
  expectCursor(11, 1);
}

TEST_F(LineInput, EditsInTheMiddleRedrawTheRestOfTheLine) {
  screen.moveCursor(3, 1);
  read(keys({typed("abcdef"), {home, del, enter}}));
  EXPECT_EQ(screen.rowText(3), padded("bcdef"));

  screen.moveCursor(4, 1);
  read(keys({typed("abc"), {home, ins}, typed("XY\n")}));
  EXPECT_EQ(screen.rowText(4), padded("XYabc"));

  screen.moveCursor(5, 1);
  read(keys({typed("abcdef"), {left, left, left, ctrlEnd, enter}}));
  EXPECT_EQ(screen.rowText(5), padded("abc"));

  screen.moveCursor(6, 1);
  read(keys({typed("abcdef"), {esc}, typed("x\n")}));
  EXPECT_EQ(screen.rowText(6), padded("x"));
}

TEST_F(LineInput, LongLineContinuesOnTheNextRow) {
  screen.moveCursor(10, 75);
  EXPECT_EQ(read(typed("abcdefghij\n"), ""), "abcdefghij");
  EXPECT_EQ(screen.rowText(10), padded(std::string(74, ' ') + "abcdef"));
  EXPECT_EQ(screen.rowText(11), padded("ghij"));
  expectCursor(12, 1);

  // Deleting at the start pulls the continuation back over the row break.
  screen.moveCursor(14, 75);
  read(keys({typed("abcdefg"), {home, del, del, enter}}));
  EXPECT_EQ(screen.rowText(14), padded(std::string(74, ' ') + "cdefg"));
  EXPECT_EQ(screen.rowText(15), padded(""));
}

TEST_F(LineInput, LongLineOnTheWindowsLastRowScrolls) {
  markRows();
  screen.moveCursor(24, 75);
  read(typed("abcdefghij\n"));
  // The continuation scrolled the window once and the Enter once more.
  EXPECT_EQ(screen.rowText(1), padded(mark(3)));
  EXPECT_EQ(screen.rowText(22), padded("row 24" + std::string(68, ' ') + "abcdef").substr(0, 80));
  EXPECT_EQ(screen.rowText(23), padded("ghij"));
  EXPECT_EQ(screen.rowText(24), padded(""));
  EXPECT_EQ(screen.rowText(25), padded(mark(25)));
  expectCursor(24, 1);
}

TEST_F(LineInput, LongLineOnRow25ContinuesOnRow24) {
  markRows();
  screen.moveCursor(25, 75);
  read(keys({typed("abcdefghij"), {home, del, enter}}));
  // Row 25 never scrolls: the line goes on at the window's last row after a
  // scroll, and the Enter from row 25 scrolls once more.
  EXPECT_EQ(screen.rowText(25), "row 25" + std::string(68, ' ') + "bcdefg");
  EXPECT_EQ(screen.rowText(23), padded("hij"));
  EXPECT_EQ(screen.rowText(24), padded(""));
  EXPECT_EQ(screen.rowText(1), padded(mark(3)));
  EXPECT_EQ(screen.rowText(21), padded(mark(23)));
  EXPECT_EQ(screen.rowText(22), padded(mark(24)));
  expectCursor(24, 1);
}

TEST_F(LineInput, LineFillingRow24ToColumn80ScrollsOnlyOnEnter) {
  markRows();
  screen.moveCursor(24, 71);
  std::vector<int> cursorRows;
  device.onWait = [&](const Screens& s, std::size_t) {
    cursorRows.push_back(s.text.inputCursorRow());
  };
  read(typed("0123456789\n"));
  EXPECT_EQ(cursorRows.back(), 24);  // shown in column 80 of row 24: nothing scrolled yet
  EXPECT_EQ(screen.rowText(1), padded(mark(2)));
  EXPECT_EQ(screen.rowText(23), "row 24" + std::string(64, ' ') + "0123456789");
  expectCursor(24, 1);
}

TEST_F(LineInput, InputCursorIsShownOnlyWhileEditing) {
  struct Seen {
    bool visible, insert;
    int row, column;
  };
  std::vector<Seen> seen;
  device.onWait = [&](const Screens& s, std::size_t) {
    seen.push_back({s.text.inputCursorVisible(), s.text.insertMode(), s.text.inputCursorRow(),
                    s.text.inputCursorColumn()});
  };
  EXPECT_FALSE(screen.inputCursorVisible());
  screen.moveCursor(7, 77);
  read(keys({typed("abcd"), {ins}, typed("e"), {home, enter}}), "");
  ASSERT_EQ(seen.size(), 8u);
  EXPECT_TRUE(seen[0].visible);
  EXPECT_FALSE(seen[0].insert);
  EXPECT_EQ(seen[0].row, 7);
  EXPECT_EQ(seen[0].column, 77);
  EXPECT_EQ(seen[4].column, 80);  // after column 80: the cursor stays visible in column 80
  EXPECT_EQ(seen[4].row, 7);
  EXPECT_TRUE(seen[5].insert);
  EXPECT_EQ(seen[6].row, 8);  // the e went to the next row
  EXPECT_EQ(seen[6].column, 2);
  EXPECT_FALSE(seen[7].insert);  // Home returns to overwrite mode
  EXPECT_EQ(seen[7].row, 7);
  EXPECT_FALSE(screen.inputCursorVisible());
}

TEST_F(LineInput, RefusesThe256thCharacter) {
  std::vector<std::size_t> beepsAt;
  device.onBeep = [&](const Screens&, std::size_t next) { beepsAt.push_back(next); };
  screen.moveCursor(1, 1);
  std::string full(255, 'a');
  std::string line = read(keys(
      {typed(full + "b"), {right, tab, home, ins}, typed("c"), {ins}, typed("d"), {end, enter}}));
  EXPECT_EQ(line, "d" + std::string(254, 'a'));
  EXPECT_EQ(beepsAt, (std::vector<std::size_t>{256, 257, 258, 261}));
  EXPECT_EQ(screen.rowText(4), padded(std::string(15, 'a')));
  expectCursor(5, 1);
}

TEST_F(LineInput, RedoFromStartBelowARejectedLine) {
  markRows();
  screen.moveCursor(15, 41);
  EXPECT_EQ(read(typed("1,2\n3\n")), "3");
  EXPECT_EQ(screen.rowText(15), padded("row 15" + std::string(34, ' ') + "1,2"));
  EXPECT_EQ(screen.rowText(16), padded(mark(16)));  // the row between keeps what it showed
  EXPECT_EQ(screen.rowText(17), padded("Redo from start"));
  EXPECT_EQ(screen.rowText(18), padded("3ow 18"));  // only the 3 was written
  expectCursor(19, 1);

  screen.moveCursor(5, 1);
  EXPECT_EQ(read(typed("\"a\"b\n  3  \n"), "Value: "), "3");
  EXPECT_EQ(screen.rowText(7), padded("Redo from start"));
  EXPECT_EQ(screen.rowText(8), padded("Value:   3  "));

  screen.moveCursor(10, 1);
  EXPECT_EQ(read(typed("\"a,b\n")), "a,b");
}

TEST_F(LineInput, RedoFromStartAtTheBottomScrolls) {
  markRows();
  screen.moveCursor(24, 1);
  EXPECT_EQ(read(typed("1,2\n5\n")), "5");
  EXPECT_EQ(screen.rowText(20), padded("1,2 24"));  // typed over "row 24"
  EXPECT_EQ(screen.rowText(21), padded(""));
  EXPECT_EQ(screen.rowText(22), padded("Redo from start"));
  EXPECT_EQ(screen.rowText(23), padded("5"));
  EXPECT_EQ(screen.rowText(24), padded(""));
  EXPECT_EQ(screen.rowText(25), padded(mark(25)));
  expectCursor(24, 1);
}

TEST_F(LineInput, BreakWritesAfterTheTypedTextAndEndsTheProgram) {
  screen.moveCursor(3, 1);
  try {
    read(keys({typed("abc"), {home, breakKey}}), "Go: ");
    FAIL() << "Break did not end the program";
  } catch (const ProgramEnd& e) {
    EXPECT_EQ(e.reason, ProgramEnd::Reason::Break);
    EXPECT_EQ(e.status, 130);
  }
  EXPECT_EQ(screen.rowText(3), padded("Go: abc*Break*"));
  EXPECT_FALSE(screen.inputCursorVisible());

  // After a line that ends in column 80 "*Break*" goes on the next row.
  screen.moveCursor(10, 78);
  EXPECT_THROW(read(keys({typed("xyz"), {breakKey}})), ProgramEnd);
  EXPECT_EQ(screen.rowText(11), padded("*Break*"));
}

// When the input goes away in the middle of a line the screen stays as it was
// while the line was read, input cursor included, for the device to show.
TEST_F(LineInput, EndOfInputLeavesTheScreenAsItWas) {
  screen.moveCursor(4, 1);
  EXPECT_THROW(read(typed("ab")), ProgramEnd);
  EXPECT_TRUE(screen.inputCursorVisible());
  EXPECT_EQ(screen.inputCursorRow(), 4);
  EXPECT_EQ(screen.inputCursorColumn(), 3);
}

// A grid that draws the input cursor by exclusive-or, as the graphics page
// does, and complains when a cell changes or the window scrolls under it.
class XorGrid : public TextGrid {
 public:
  XorGrid() : TextGrid(30, 29) { chars_.fill(' '); }

  void putCell(int row, int column, std::uint8_t ch) override {
    EXPECT_FALSE(overlay_[index(row, column)])
        << "cell " << row << "," << column << " changed under the input cursor";
    chars_[index(row, column)] = ch;
  }

  std::string rowText(int row) const {
    return std::string(chars_.begin() + index(row, 1), chars_.begin() + index(row, 1) + columns);
  }
  int overlays() const { return overlays_; }
  int draws() const { return draws_; }

 protected:
  void scrollWindow() override {
    EXPECT_EQ(overlays_, 0) << "the window scrolled under the input cursor";
    auto windowEnd = chars_.begin() + windowRows() * columns;
    std::copy(chars_.begin() + columns, windowEnd, chars_.begin());
    std::fill(windowEnd - columns, windowEnd, ' ');
  }

  void drawInputCursor(int row, int column, bool insertMode) override {
    bool& on = overlay_[index(row, column)];
    if (on) {
      EXPECT_EQ(shape_[index(row, column)], insertMode) << "removed with another shape";
    }
    on = !on;
    shape_[index(row, column)] = insertMode;
    overlays_ += on ? 1 : -1;
    ++draws_;
  }

 private:
  static int index(int row, int column) { return (row - 1) * columns + column - 1; }
  std::array<char, 30 * columns> chars_{};
  std::array<bool, 30 * columns> overlay_{};
  std::array<bool, 30 * columns> shape_{};
  int overlays_ = 0;
  int draws_ = 0;
};

TEST(LineInputOnAnyGrid, KeepsTheXorCursorPairedAndUsesTheGridsWindow) {
  Screens screens;
  XorGrid grid;
  ScriptedDevice device(
      screens, keys({typed("abcdefghij"),
                     {home, del, ins},
                     typed("XY"),
                     {ctrlRight, left, bs, right, right, tab, end, ctrlLeft, ctrlEnd, left, esc},
                     typed("0123456789"),
                     {ins},
                     typed("k"),
                     {enter}}));
  grid.moveCursor(30, 75);
  EXPECT_EQ(readLine(grid, device, "> "), "0123456789k");
  EXPECT_EQ(grid.overlays(), 0);
  EXPECT_GT(grid.draws(), 0);
  EXPECT_FALSE(grid.inputCursorVisible());
  // Row 30 lies outside the window: the continuation went to row 29, which
  // the Enter from row 29 scrolled up.
  EXPECT_EQ(grid.rowText(30), std::string(74, ' ') + "> 0123");
  EXPECT_EQ(grid.rowText(28), padded("456789k"));
  EXPECT_EQ(grid.rowText(29), padded(""));
  EXPECT_EQ(grid.cursorRow(), 29);
  EXPECT_EQ(grid.cursorColumn(), 1);
}

TEST(LineInputOnAnyGrid, BreakTakesTheXorCursorAway) {
  Screens screens;
  XorGrid grid;
  ScriptedDevice device(screens, keys({typed("abc"), {left, breakKey}}));
  grid.moveCursor(5, 1);
  EXPECT_THROW(readLine(grid, device, ""), ProgramEnd);
  EXPECT_EQ(grid.overlays(), 0);
  EXPECT_EQ(grid.rowText(5), padded("abc*Break*"));
}

}  // namespace
}  // namespace kelvoran
