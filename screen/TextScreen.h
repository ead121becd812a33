// The text screen: 80 by 25 character cells with colours and blink, printed
// on by the rules of TextGrid.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "TextGrid.h"

namespace kelvoran {

// One character cell of the text screen: a code page 437 code, a foreground
// 0-15, a background 0-7 and the blink flag.
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  bool blink = false;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// The 80 by 25 character screen with its current colours. Rows 1-24 form the
// window that scrolls and clears; row 25 only changes when written directly.
class TextScreen : public TextGrid {
 public:
  static constexpr int rowCount = 25;

  TextScreen();

  // Foreground 0-31 (16 and up blink), background 0-15 (8 and up show 8 lower).
  void setColors(int foreground, int background);
  void setForeground(int foreground);
  int foreground() const { return foreground_; }
  int background() const { return background_; }

  // Fills rows 1-24 with blanks in the current colours and puts the cursor at
  // row 1, column 1. Row 25 keeps its characters and colours.
  void clearScreen();

  // Makes every cell of all 25 rows a blank (the text screen coming back in
  // place of the graphics page).
  void blankAll();

  const Cell& cell(int row, int column) const { return cells_[index(row, column)]; }

  // The cell that a character written now would get (current colours).
  Cell currentCell(std::uint8_t ch) const;

  // A row's 80 characters as UTF-8 text.
  std::string rowText(int row) const;

  void putCell(int row, int column, std::uint8_t ch) override;

 protected:
  void scrollWindow() override;

 private:
  static int index(int row, int column) { return (row - 1) * columns + (column - 1); }

  std::array<Cell, rowCount * columns> cells_{};
  int foreground_ = 7;
  int background_ = 0;
};

}  // namespace kelvoran
