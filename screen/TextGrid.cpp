// The printing rules of a grid of text cells: the cursor, wrapping, line
// ends and scrolling.
#include "TextGrid.h"

#include <algorithm>

#include "NumberFormat.h"

namespace kelvoran {

void TextGrid::moveCursor(int row, int column) {
  cursorRow_ = row;
  cursorColumn_ = column;
}

void TextGrid::printText(std::string_view text, bool endOfLine) {
  // An item that does not fit in the columns left starts on the next row,
  // unless the cursor already stands in column 1.
  int left = columns + 1 - cursorColumn_;
  if (static_cast<int>(text.size()) > left && cursorColumn_ != 1) endLine();
  // Row by row: the characters that fit before column 81 at once, the line
  // ended before each further row, as writeChar would.
  while (!text.empty()) {
    if (cursorColumn_ > columns) endLine();
    const std::size_t fit = std::min<std::size_t>(text.size(), columns + 1 - cursorColumn_);
    putCells(cursorRow_, cursorColumn_, text.substr(0, fit));
    touch();
    cursorColumn_ += static_cast<int>(fit);
    text.remove_prefix(fit);
  }
  if (endOfLine) endLine();
}

void TextGrid::printNumber(float value) {
  printText(formatNumber(value), false);
}

void TextGrid::endLine() {
  cursorColumn_ = 1;
  if (cursorRow_ >= windowRows_) {
    scrollWindow();
    touch();
    cursorRow_ = windowRows_;
  } else {
    ++cursorRow_;
  }
}

void TextGrid::writeChar(std::uint8_t ch) {
  if (cursorColumn_ > columns) endLine();
  putCell(cursorRow_, cursorColumn_, ch);
  touch();
  ++cursorColumn_;
}

void TextGrid::showInputCursor(bool insertMode) {
  hideInputCursor();
  inputCursorRow_ = cursorRow_;
  inputCursorColumn_ = std::min(cursorColumn_, columns);
  insertMode_ = insertMode;
  inputCursorVisible_ = true;
  drawInputCursor(inputCursorRow_, inputCursorColumn_, insertMode_);
  touch();
}

void TextGrid::hideInputCursor() {
  if (!inputCursorVisible_) return;
  drawInputCursor(inputCursorRow_, inputCursorColumn_, insertMode_);
  inputCursorVisible_ = false;
  touch();
}

}  // namespace kelvoran
