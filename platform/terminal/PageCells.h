// Step one of the page's journey in symbols: the page traced from its own
// strokes into terminal cells of line symbols, its texts and fills as they are.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "screen/GraphicsPage.h"

namespace kelvoran {

// One terminal cell of the graphics page: a printed character in its colour
// on black, or a drawing symbol (a blank where nothing is drawn) on the
// colour the page is filled with there. Colours are PC numbers 0-15.
struct PageCell {
  std::uint8_t code = ' ';  // the code page 437 character, when symbol is 0
  char32_t symbol = 0;      // the drawing symbol, when the cell holds no text
  std::uint8_t fg = 0;
  std::uint8_t bg = 0;
  friend bool operator==(const PageCell&, const PageCell&) = default;
};

// Draws the page in terminal cells, `scale` by `scale` of them for each cell
// of the page (8 by 16 pixels), following the strokes of its sketch:
// - a horizontal or vertical line is `─` or `│` in the cells it passes
//   through; each cell keeps the set of arms the lines give it and shows the
//   symbol that joins them (`┌ ┤ ┼` ...), a line's end a half line (`╴`);
// - a slanted line is a staircase of `╲` or `╱` where it steps to the next
//   row or column, and of line symbols between;
// - a ring is `○`, a dot `●`, at its centre; a line that ends at a ring or
//   at a slanted line is drawn on into it;
// - a resistor is a zigzag of `╲╱`, the ground a stack of bars under its
//   lead (`┴`), narrowing downwards.
// The page's texts (a cell whose pixels are a glyph of the font in one colour
// on black) stay text, in front of any stroke; in more detail each label is
// written whole from the first cell of its place, on the middle row of it,
// the rest of its place blank in the fill around it.
// Every other cell takes the commonest colour of its pixels that no stroke
// is drawn in as its background.
class PageCells {
 public:
  // A terminal cell's row and column, from 0.
  struct Spot {
    int row = 0;
    int column = 0;
    friend bool operator==(const Spot&, const Spot&) = default;
  };

  // The 80 * scale by 30 * scale cells, row by row, of the page as it is now,
  // its input cursor left out (the terminal shows its own). The scale is 1, 2
  // or 4.
  const std::vector<PageCell>& render(const GraphicsPage& page, int scale = 1);

  // Where the page's cell at `row`, `column` (from 1) shows in the last
  // cells rendered: in a label, or a cell or two after one (where the next
  // character typed goes), beside the label's text as it was written.
  Spot place(int row, int column) const;

 private:
  struct Run {
    int row;    // the page row, from 1
    int first;  // the page columns of the label, from 1
    int last;
    std::uint8_t paper;  // the fill around it
  };
  static constexpr int pageColumns = GraphicsPage::width / GraphicsPage::cellWidth;
  void findLabels(int row, const std::array<bool, 16>& ink);

  std::vector<std::uint8_t> pixels_;
  std::vector<PageCell> cells_;
  std::vector<Run> runs_;  // the labels of the last rendering
  int scale_ = 1;
};

}  // namespace kelvoran
