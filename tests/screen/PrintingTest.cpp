// The printing rules of the text screen: wrapping, line ends and scrolling.
#include <gtest/gtest.h>

#include <string>

#include "screen/TextScreen.h"

namespace kelvoran {
namespace {

// A text screen whose 25 rows are marked "row 1" ... "row 25" in white on
// black, so that a test sees where every row went.
class Printing : public ::testing::Test {
 protected:
  Printing() {
    for (int row = 1; row <= 25; ++row) {
      screen.moveCursor(row, 1);
      screen.printText(mark(row), false);
    }
  }

  static std::string mark(int row) { return "row " + std::to_string(row); }
  static std::string padded(const std::string& text) {
    return text + std::string(80 - text.size(), ' ');
  }

  void expectCursor(int row, int column) {
    EXPECT_EQ(screen.cursorRow(), row);
    EXPECT_EQ(screen.cursorColumn(), column);
  }

  TextScreen screen;
};

TEST_F(Printing, FullRowWithLineEndOnRow25ScrollsTheWindow) {
  std::string bottom(80, '=');
  screen.setColors(14, 9);
  screen.moveCursor(25, 1);
  screen.printText(bottom, true);

  for (int row = 1; row <= 23; ++row) EXPECT_EQ(screen.rowText(row), padded(mark(row + 1)));
  EXPECT_EQ(screen.rowText(24), padded(""));
  EXPECT_EQ(screen.cell(24, 1), (Cell{' ', 14, 1, false}));  // blanked in the current colours
  EXPECT_EQ(screen.cell(24, 80), (Cell{' ', 14, 1, false}));
  EXPECT_EQ(screen.rowText(25), bottom);
  expectCursor(24, 1);
}

TEST_F(Printing, FullRowWithLineEndMovesDownOneRow) {
  screen.moveCursor(12, 1);
  screen.printText(std::string(80, 'x'), true);
  expectCursor(13, 1);
  EXPECT_EQ(screen.rowText(13), padded(mark(13)));
  EXPECT_EQ(screen.rowText(1), padded(mark(1)));
}

TEST_F(Printing, LineEndScrollsOnRow24ButNotOn23) {
  screen.moveCursor(23, 5);
  screen.endLine();
  expectCursor(24, 1);
  EXPECT_EQ(screen.rowText(1), padded(mark(1)));

  screen.endLine();
  expectCursor(24, 1);
  EXPECT_EQ(screen.rowText(1), padded(mark(2)));
  EXPECT_EQ(screen.rowText(23), padded(mark(24)));
  EXPECT_EQ(screen.rowText(24), padded(""));
  EXPECT_EQ(screen.rowText(25), padded(mark(25)));
}

TEST_F(Printing, ClearScreenKeepsRow25) {
  screen.setColors(15, 1);
  screen.moveCursor(25, 1);
  screen.printText("bottom", false);
  screen.setColors(7, 3);
  screen.clearScreen();

  for (int row = 1; row <= 24; ++row) EXPECT_EQ(screen.rowText(row), padded("")) << row;
  EXPECT_EQ(screen.cell(1, 1), (Cell{' ', 7, 3, false}));
  EXPECT_EQ(screen.cell(24, 80), (Cell{' ', 7, 3, false}));
  EXPECT_EQ(screen.rowText(25), padded("bottom"));
  EXPECT_EQ(screen.cell(25, 1), (Cell{'b', 15, 1, false}));
  expectCursor(1, 1);
  EXPECT_EQ(screen.foreground(), 7);
  EXPECT_EQ(screen.background(), 3);
}

TEST_F(Printing, ItemThatDoesNotFitStartsOnTheNextRow) {
  std::string item(41, 'a');
  screen.moveCursor(5, 40);
  screen.printText(item, false);
  EXPECT_EQ(screen.rowText(5), padded(mark(5)).substr(0, 39) + item);
  expectCursor(5, 81);

  screen.moveCursor(7, 41);
  screen.printText(item, false);
  EXPECT_EQ(screen.rowText(7), padded(mark(7)));
  EXPECT_EQ(screen.rowText(8), padded(item));
  expectCursor(8, 42);
}

TEST_F(Printing, CursorAtColumn81) {
  // Nothing fits after column 80: the next item starts on the next row.
  screen.moveCursor(3, 80);
  screen.printText("a", false);
  expectCursor(3, 81);
  screen.printText("b", false);
  EXPECT_EQ(screen.cell(3, 80).ch, 'a');
  EXPECT_EQ(screen.cell(4, 1).ch, 'b');

  // A character written at column 81 of row 24 scrolls before it goes down.
  screen.moveCursor(24, 81);
  screen.writeChar('z');
  expectCursor(24, 2);
  EXPECT_EQ(screen.rowText(24), padded("z"));
  EXPECT_EQ(screen.rowText(23), padded(mark(24)));

  // An empty item at column 81 with a line end ends the line once.
  screen.moveCursor(10, 81);
  screen.printText("", true);
  expectCursor(11, 1);
}

TEST_F(Printing, LongItemFromColumn1WrapsWithoutAnExtraLineEnd) {
  std::string item = std::string(80, 'a') + "bc";
  screen.moveCursor(10, 1);
  screen.printText(item, true);
  EXPECT_EQ(screen.rowText(10), std::string(80, 'a'));
  EXPECT_EQ(screen.rowText(11), padded("bcw 11"));
  expectCursor(12, 1);
}

TEST_F(Printing, ColoursShowAsForegroundBackgroundAndBlink) {
  struct Case {
    int foreground, background;
    Cell shown;
  };
  const Case cases[] = {
      {14, 9, {'x', 14, 1, false}},  // yellow on blue
      {15, 1, {'x', 15, 1, false}}, {0, 7, {'x', 0, 7, false}},  {16, 0, {'x', 0, 0, true}},
      {30, 15, {'x', 14, 7, true}}, {31, 8, {'x', 15, 0, true}},
  };
  for (const Case& c : cases) {
    screen.setColors(c.foreground, c.background);
    screen.moveCursor(2, 1);
    screen.printText("x", false);
    EXPECT_EQ(screen.cell(2, 1), c.shown) << c.foreground << " on " << c.background;
  }
  screen.setColors(3, 1);
  screen.setForeground(14);
  screen.printText("y", false);
  EXPECT_EQ(screen.cell(2, 2), (Cell{'y', 14, 1, false}));
}

TEST_F(Printing, NumbersAreItems) {
  screen.moveCursor(6, 1);
  screen.printNumber(2000000.0f);
  screen.printText("volts.", false);
  EXPECT_EQ(screen.rowText(6), padded(" 2000000 volts."));

  screen.moveCursor(8, 1);
  screen.printText("Select from", false);
  screen.printNumber(5.0f);
  screen.printText("to", false);
  screen.printNumber(20000000.0f);
  screen.printNumber(0.5f);
  EXPECT_EQ(screen.rowText(8), padded("Select from 5 to 2E+07  .5 "));
  expectCursor(8, 28);

  // ' 42 ' needs four columns; three are left at column 78.
  screen.moveCursor(9, 78);
  screen.printNumber(42.0f);
  EXPECT_EQ(screen.rowText(10), padded(" 42 10"));  // over "row 10"
}

TEST_F(Printing, BoxDrawingCharactersShowAsUnicode) {
  screen.moveCursor(1, 1);
  screen.printText("\xC9\xCD\xBB\xBA\xC8\xBC 10 k\xEA", false);
  EXPECT_EQ(screen.rowText(1), "╔═╗║╚╝ 10 kΩ" + std::string(68, ' '));
}

TEST_F(Printing, BlankAllBlanksEveryRow) {
  screen.setColors(14, 1);
  screen.blankAll();
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(screen.rowText(row), padded("")) << row;
  EXPECT_EQ(screen.cell(25, 80), Cell{});
}

TEST_F(Printing, EveryChangeCountsAsARevision) {
  auto before = screen.revision();
  screen.moveCursor(1, 1);
  EXPECT_EQ(screen.revision(), before);
  screen.printText("a", false);
  EXPECT_GT(screen.revision(), before);
  before = screen.revision();
  screen.moveCursor(24, 1);
  screen.endLine();
  EXPECT_GT(screen.revision(), before);
}

}  // namespace
}  // namespace kelvoran
