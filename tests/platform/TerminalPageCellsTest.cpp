// The graphics page in terminal cells: printed text is recognised exactly,
// areas of one colour are blanks in it, drawn lines become the line symbol
// nearest to them, at one terminal cell a page cell and in more detail.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/terminal/PageCells.h"
#include "screen/Cp437.h"
#include "screen/Font.h"
#include "screen/TypedText.h"
#include "tests/support/PageCellPrinter.h"
#include "tests/support/PageRun.h"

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

// The terminal cell at a row and column (from 1) of cells `scale` times 80 wide.
const PageCell& at(const std::vector<PageCell>& cells, int row, int column, int scale = 1) {
  return cells[(row - 1) * 80 * scale + (column - 1)];
}

constexpr PageCell blank(int colour) {
  return PageCell{' ', 0, static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour)};
}

TEST(TerminalPageCells, PrintedCharactersAreTextAndAreasOfOneColourBlanks) {
  Pixels page;
  page.print(30, 21, 'P', 15);
  page.print(5, 40, 234, 14);  // the ohm sign
  page.fillCell(6, 1, 1);
  PageCells cells(PageCells::Symbols::Unicode);
  const std::vector<PageCell>& out = cells.render(page.data);
  ASSERT_EQ(out.size(), 80u * 30u);
  EXPECT_EQ(at(out, 30, 21), (PageCell{'P', 0, 15, 0}));
  EXPECT_EQ(at(out, 5, 40), (PageCell{234, 0, 14, 0}));
  EXPECT_EQ(at(out, 6, 1), blank(1));
  EXPECT_EQ(at(out, 1, 1), blank(0));
}

// Two terminal cells a side for each page cell: a character stands in the top
// left cell of its block, the rest of the block is blank black; each quarter
// of a drawn cell is drawn on its own.
TEST(TerminalPageCells, InDetailTextStandsAtTheTopLeftOfItsBlock) {
  Pixels page;
  page.print(19, 3, 'R', 14);
  page.fillCell(6, 1, 1);
  page.fillCell(10, 10, 1);
  for (int x = 72; x < 80; ++x) page.set(x, 9 * 16 + 12, 15);  // a wire low in cell (10, 10)
  PageCells cells(PageCells::Symbols::Unicode);
  const std::vector<PageCell>& out = cells.render(page.data, 2);
  ASSERT_EQ(out.size(), 160u * 60u);
  EXPECT_EQ(at(out, 37, 5, 2), (PageCell{'R', 0, 14, 0}));
  for (auto [row, column] : {std::pair{37, 6}, {38, 5}, {38, 6}})
    EXPECT_EQ(at(out, row, column, 2), blank(0)) << row << "," << column;
  for (auto [row, column] : {std::pair{11, 1}, {11, 2}, {12, 1}, {12, 2}})
    EXPECT_EQ(at(out, row, column, 2), blank(1)) << row << "," << column;
  // The wire lies in the lower half of the cell: the upper quarters are
  // blue, the lower ones show a line.
  EXPECT_EQ(at(out, 19, 19, 2), blank(1));
  EXPECT_EQ(at(out, 19, 20, 2), blank(1));
  for (int column : {19, 20}) {
    const PageCell& wire = at(out, 20, column, 2);
    EXPECT_EQ(wire.symbol, U'─') << "U+" << std::hex << static_cast<unsigned>(wire.symbol);
    EXPECT_EQ(wire.fg, 15);
    EXPECT_EQ(wire.bg, 1);
  }
}

// Drawing again after a change gives what a first drawing of the changed
// pixels gives, whatever was remembered from before.
TEST(TerminalPageCells, CellsDrawnAgainAfterAChangeAreThoseOfAFreshDrawing) {
  Pixels page;
  for (int x = 0; x < 640; ++x) page.set(x, 100, 15);
  page.print(30, 10, '1', 14);
  PageCells cells(PageCells::Symbols::Unicode);
  for (int scale : {1, 2, 1}) {
    cells.render(page.data, scale);
    Pixels changed = page;
    changed.print(30, 11, '2', 14);  // a typed character
    changed.fillCell(7, 40, 1);      // over the line
    changed.set(5, 5, 15);           // one pixel
    const std::vector<PageCell> again = cells.render(changed.data, scale);
    PageCells fresh(PageCells::Symbols::Unicode);
    EXPECT_EQ(again, fresh.render(changed.data, scale)) << "scale " << scale;
    EXPECT_EQ(cells.render(page.data, scale), fresh.render(page.data, scale)) << "scale " << scale;
  }
}

struct LineCase {
  const char* name;
  bool horizontal;
  int offset;  // pixel row or column of the line inside the cell
  char32_t symbol;
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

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
  const std::vector<PageCell>& out = cells.render(page.data);
  const PageCell& middle = at(out, 10, 11);
  EXPECT_EQ(middle.symbol, c.symbol) << "U+" << std::hex << static_cast<unsigned>(middle.symbol);
  EXPECT_EQ(middle.fg, 15);
  EXPECT_EQ(middle.bg, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, TerminalPageLines,
    ::testing::Values(
        LineCase{"AcrossRow0", true, 0, U'▔'}, LineCase{"AcrossRow2", true, 2, U'▔'},
        LineCase{"AcrossRow6", true, 6, U'─'}, LineCase{"AcrossRow8", true, 8, U'─'},
        LineCase{"AcrossRow11", true, 11, U'─'}, LineCase{"AcrossRow13", true, 13, U'▁'},
        LineCase{"AcrossRow15", true, 15, U'▁'}, LineCase{"DownColumn0", false, 0, U'▏'},
        LineCase{"DownColumn4", false, 4, U'│'}, LineCase{"DownColumn7", false, 7, U'▕'}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(TerminalPageCells, PlainLocaleDrawsWithAsciiOnly) {
  Pixels page;
  for (int x = 0; x < 640; ++x) page.set(x, 100, 15);
  PageCells cells(PageCells::Symbols::Ascii);
  for (const PageCell& cell : cells.render(page.data)) {
    if (cell.symbol == 0) continue;
    EXPECT_GE(cell.symbol, 32u);
    EXPECT_LT(cell.symbol, 127u);
  }
  EXPECT_NE(at(cells.render(page.data), 7, 40).symbol, U' ');
}

// The cells of both result pages as an earlier way of picking symbols (one
// call of libchafa for each row of cells) made them: 30 rows of characters,
// then 30 of foreground and 30 of background colours, one hex digit a cell.
// That way drew an area of one colour as a full block in that colour.
struct Reference {
  std::vector<std::u32string> characters;
  std::vector<std::string> fg, bg;
};

std::u32string decodeAll(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) out += decodeUtf8(text, i);
  return out;
}

Reference readReference(const std::string& name) {
  std::ifstream file(std::string(KELVORAN_TEST_DATA) + "/" + name + ".cells");
  Reference out;
  std::string line;
  for (int row = 0; row < 90 && std::getline(file, line); ++row) {
    if (row < 30)
      out.characters.push_back(decodeAll(line));
    else
      (row < 60 ? out.fg : out.bg).push_back(line);
  }
  return out;
}

struct SchematicCase {
  const char* name;
  int selection;
};

void PrintTo(const SchematicCase& c, std::ostream* os) {
  *os << c.name;
}

class TerminalPageSymbols : public ::testing::TestWithParam<SchematicCase> {};

// The way symbols are picked may change (in batches, remembered by shape),
// the symbols may not: every cell of both result pages is as before, a full
// block of one colour now being a blank in it. No cell here ties between two
// symbols, so none may differ.
TEST_P(TerminalPageSymbols, ResultPagesKeepTheirSymbols) {
  testing::PageRun run(testing::plainDesign(GetParam().selection));
  run.drawSchematic();
  ASSERT_FALSE(run.showPanel());  // waiting at the prompt, the input cursor on
  std::vector<std::uint8_t> pixels(GraphicsPage::width * GraphicsPage::height);
  run.page().pixelsWithoutCursor(pixels);
  PageCells cells(PageCells::Symbols::Unicode);
  const std::vector<PageCell>& out = cells.render(pixels);
  const Reference reference = readReference(GetParam().name);
  ASSERT_EQ(reference.bg.size(), 30u);
  const std::u32string fullBlock = decodeAll(cp437ToUtf8("\xDB"));
  int differing = 0;
  std::ostringstream where;
  for (int row = 0; row < 30; ++row) {
    for (int column = 0; column < 80; ++column) {
      const PageCell& cell = out[row * 80 + column];
      char32_t was = reference.characters[row][column];
      int fg = std::stoi(std::string(1, reference.fg[row][column]), nullptr, 16);
      int bg = std::stoi(std::string(1, reference.bg[row][column]), nullptr, 16);
      if (was == fullBlock[0] && bg == 0) was = U' ', bg = fg;
      char32_t now = cell.symbol
                         ? cell.symbol
                         : decodeAll(cp437ToUtf8(std::string(1, static_cast<char>(cell.code))))[0];
      bool same = now == was && (cell.bg == bg && (now == U' ' || cell.fg == fg));
      if (!same) {
        ++differing;
        where << " (" << row + 1 << "," << column + 1 << ")";
      }
    }
  }
  EXPECT_EQ(differing, 0) << "cells that differ:" << where.str();
}

INSTANTIATE_TEST_SUITE_P(Schematics, TerminalPageSymbols,
                         ::testing::Values(SchematicCase{"inverting", 1},
                                           SchematicCase{"noninverting", 2}),
                         [](const ::testing::TestParamInfo<SchematicCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kelvoran
