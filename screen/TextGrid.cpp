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
  for (char c : text) writeChar(static_cast<std::uint8_t>(c));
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
