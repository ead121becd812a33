#pragma once

#include <vector>

namespace kelvoran {

// One cell of the terminal as the device wants it shown: a character of the
// terminal's locale, its colours as the terminal numbers them (-1 for the
// terminal's own default) and the attributes.
struct TerminalCell {
  wchar_t ch = L' ';
  short fg = -1;
  short bg = -1;
  bool bold = false;
  bool blink = false;
  bool lineDrawing = false;  // ch is a letter of the terminal's line-drawing set
  friend bool operator==(const TerminalCell&, const TerminalCell&) = default;
};

// Everything the terminal is to show: each of its cells, row by row, and the
// cursor. Rows and columns count from 0, as the terminal addresses them.
struct TerminalFrame {
  TerminalFrame() = default;
  TerminalFrame(int rows, int columns)
      : rowCount(rows), columnCount(columns), cells(static_cast<std::size_t>(rows * columns)) {}

  // The cell at a row and column.
  TerminalCell& at(int row, int column) { return cells[row * columnCount + column]; }
  const TerminalCell& at(int row, int column) const { return cells[row * columnCount + column]; }

  int rowCount = 0;
  int columnCount = 0;
  std::vector<TerminalCell> cells;
  bool cursorVisible = false;
  int cursorRow = 0;
  int cursorColumn = 0;
  bool insertMode = false;  // the cursor shows the line editor's insert mode
};

}  // namespace kelvoran
