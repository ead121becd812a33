// What travels from the painter to the renderer: the cells a frame shows,
// and the cursor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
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
  std::uint8_t unused = 0;   // so that a cell has no padding and compares whole
  // Cells are compared by the thousand for each frame: all twelve bytes at once.
  friend bool operator==(const TerminalCell& a, const TerminalCell& b) {
    return std::memcmp(&a, &b, sizeof(TerminalCell)) == 0;
  }
};
static_assert(std::has_unique_object_representations_v<TerminalCell>);

// Everything the terminal is to show: the cells of the area it draws in, at
// the terminal's top left, row by row, and the cursor. The rest of the
// terminal, right of and below the area, stays blank in the terminal's own
// colours, so a huge terminal costs no more than the area. Rows and columns
// count from 0, as the terminal addresses them.
struct TerminalFrame {
  TerminalFrame() = default;
  // A frame that draws in the whole of a terminal of `rows` by `columns`.
  TerminalFrame(int rows, int columns) : TerminalFrame(rows, columns, rows, columns) {}
  // A frame that draws `rows` by `columns` cells of a terminal of
  // `terminalRows` by `terminalColumns`.
  TerminalFrame(int rows, int columns, int terminalRows, int terminalColumns)
      : rowCount(rows),
        columnCount(columns),
        terminalRows(terminalRows),
        terminalColumns(terminalColumns),
        cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns)) {}

  // The cell at a row and column.
  TerminalCell& at(int row, int column) { return cells[index(row, column)]; }
  const TerminalCell& at(int row, int column) const { return cells[index(row, column)]; }
  std::size_t index(int row, int column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columnCount) +
           static_cast<std::size_t>(column);
  }

  int rowCount = 0;  // the area drawn
  int columnCount = 0;
  int terminalRows = 0;  // the whole terminal
  int terminalColumns = 0;
  std::vector<TerminalCell> cells;
  bool cursorVisible = false;
  int cursorRow = 0;
  int cursorColumn = 0;
  bool insertMode = false;  // the cursor shows the line editor's insert mode
};

}  // namespace kelvoran
