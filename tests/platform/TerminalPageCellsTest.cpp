// The graphics page in terminal cells: printed text is recognised exactly,
// drawn lines become the line symbol nearest to them.
#include <gtest/gtest.h>

#include "platform/terminal/PageCells.h"
#include "screen/Font.h"

namespace kelvoran {
namespace {

// A page of 640 by 480 colour numbers, drawn on directly.
struct Pixels {
  std::vector<std::uint8_t> data =
      std::vector<std::uint8_t>(GraphicsPage::width * GraphicsPage::height, 0);

  void set(int x, int y, int colour) {
    data[y * GraphicsPage::width + x] = static_cast<std::uint8_t>(colour);
  }
  // Fills the cell at a row and column (from 1) with one colour.
  void fillCell(int row, int column, int colour) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x) set((column - 1) * 8 + x, (row - 1) * 16 + y, colour);
  }
  // Prints a character into a cell as the page does: glyph in colour on black.
  void print(int row, int column, std::uint8_t code, int colour) {
    const Glyph& g = glyph(code);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x)
        set((column - 1) * 8 + x, (row - 1) * 16 + y, (g[y] & (0x80 >> x)) ? colour : 0);
  }
};

const PageCell& at(const std::vector<PageCell>& cells, int row, int column) {
  return cells[(row - 1) * 80 + (column - 1)];
}

TEST(TerminalPageCells, PrintedCharactersAreRecognisedInTheirColour) {
  Pixels page;
  page.print(30, 21, 'P', 15);
  page.print(5, 40, 234, 14);  // the ohm sign
  page.fillCell(6, 1, 1);      // a filled area is the full block
  PageCells cells(PageCells::Symbols::Unicode);
  std::vector<PageCell> out = cells.render(page.data, std::nullopt);
  ASSERT_EQ(out.size(), 80u * 30u);
  EXPECT_EQ(at(out, 30, 21), (PageCell{'P', 0, 15, 0}));
  EXPECT_EQ(at(out, 5, 40), (PageCell{234, 0, 14, 0}));
  EXPECT_EQ(at(out, 6, 1), (PageCell{219, 0, 1, 0}));
  EXPECT_EQ(at(out, 1, 1), (PageCell{' ', 0, 0, 0}));
}

TEST(TerminalPageCells, InputCursorIsTakenOffTheCharacterUnderIt) {
  Pixels page;
  page.print(30, 60, '5', 15);
  const Glyph& bar = glyph(220);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x)
      if (bar[y] & (0x80 >> x)) page.data[(29 * 16 + y) * 640 + 59 * 8 + x] ^= 15;
  PageCells cells(PageCells::Symbols::Unicode);
  EXPECT_EQ(at(cells.render(page.data, XorCursor{30, 60, 15}), 30, 60), (PageCell{'5', 0, 15, 0}));
  EXPECT_NE(at(cells.render(page.data, std::nullopt), 30, 60).code, '5');
}

struct LineCase {
  bool horizontal;
  int offset;  // pixel row or column of the line inside the cell
  char32_t symbol;
};

class TerminalPageLines : public ::testing::TestWithParam<LineCase> {};

// A one-pixel line in white across blue fill, through cells 10..12 of a row.
TEST_P(TerminalPageLines, OnePixelLinesBecomeTheNearestLineSymbol) {
  const LineCase& c = GetParam();
  Pixels page;
  for (int row = 9; row <= 11; ++row)
    for (int column = 9; column <= 13; ++column) page.fillCell(row, column, 1);
  for (int i = 0; i < 40; ++i) {
    if (c.horizontal)
      page.set(8 * 8 + i, 9 * 16 + c.offset, 15);
    else
      page.set(10 * 8 + c.offset, 8 * 16 + i, 15);
  }
  PageCells cells(PageCells::Symbols::Unicode);
  std::vector<PageCell> out = cells.render(page.data, std::nullopt);
  const PageCell& middle = at(out, 10, 11);
  EXPECT_EQ(middle.symbol, c.symbol) << "U+" << std::hex << static_cast<unsigned>(middle.symbol);
  EXPECT_EQ(middle.fg, 15);
  EXPECT_EQ(middle.bg, 1);
}

INSTANTIATE_TEST_SUITE_P(Offsets, TerminalPageLines,
                         ::testing::Values(LineCase{true, 0, U'▔'}, LineCase{true, 2, U'▔'},
                                           LineCase{true, 6, U'─'}, LineCase{true, 8, U'─'},
                                           LineCase{true, 11, U'─'}, LineCase{true, 13, U'▁'},
                                           LineCase{true, 15, U'▁'}, LineCase{false, 0, U'▏'},
                                           LineCase{false, 4, U'│'}, LineCase{false, 7, U'▕'}));

TEST(TerminalPageCells, PlainLocaleDrawsWithAsciiOnly) {
  Pixels page;
  for (int x = 0; x < 640; ++x) page.set(x, 100, 15);
  PageCells cells(PageCells::Symbols::Ascii);
  for (const PageCell& cell : cells.render(page.data, std::nullopt)) {
    if (cell.symbol == 0) continue;
    EXPECT_GE(cell.symbol, 32u);
    EXPECT_LT(cell.symbol, 127u);
  }
  EXPECT_NE(at(cells.render(page.data, std::nullopt), 7, 40).symbol, U' ');
}

}  // namespace
}  // namespace kelvoran
