// The side panel: the cells a wide display shows beside the graphics page.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "TextScreen.h"

namespace kelvoran {

// The cells a display shows to the right of the graphics page where it has
// room for them (a wide terminal, a wide window): 40 columns by 30 rows of
// code page 437 characters with colours, row 1 beside the page's row 1.
// Nothing here belongs to the page; an empty panel is not shown at all.
class SidePanel {
 public:
  static constexpr int columns = 40;
  static constexpr int rows = 30;

  // Blanks every cell (black) and leaves the panel empty.
  void clear() {
    cells_.fill(Cell{' ', 7, 0, false});
    empty_ = true;
    ++revision_;
  }

  // Writes a code page 437 text from a row and column (1-based) in the given
  // colours (foreground 0-15, background 0-7); what runs past column 40 is cut.
  void print(int row, int column, std::string_view text, std::uint8_t fg, std::uint8_t bg = 0) {
    if (row < 1 || row > rows) return;
    for (char ch : text) {
      if (column >= 1 && column <= columns)
        cells_[index(row, column)] = Cell{static_cast<std::uint8_t>(ch), fg, bg, false};
      ++column;
    }
    empty_ = false;
    ++revision_;
  }

  bool empty() const { return empty_; }
  const Cell& cell(int row, int column) const { return cells_[index(row, column)]; }
  // Counts every change, so a device can skip presenting an unchanged panel.
  std::uint64_t revision() const { return revision_; }

 private:
  static int index(int row, int column) { return (row - 1) * columns + (column - 1); }

  std::array<Cell, rows* columns> cells_ = blankCells();
  bool empty_ = true;
  std::uint64_t revision_ = 0;

  static std::array<Cell, rows * columns> blankCells() {
    std::array<Cell, rows * columns> cells;
    cells.fill(Cell{' ', 7, 0, false});
    return cells;
  }
};

}  // namespace kelvoran
