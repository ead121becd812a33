// The text screen's colours, clearing and cells.
#include "TextScreen.h"

#include <algorithm>

#include "Cp437.h"

namespace kelvoran {

TextScreen::TextScreen() : TextGrid(rowCount, rowCount - 1) {}

void TextScreen::setColors(int foreground, int background) {
  foreground_ = foreground;
  background_ = background;
}

void TextScreen::setForeground(int foreground) {
  foreground_ = foreground;
}

Cell TextScreen::currentCell(std::uint8_t ch) const {
  return Cell{ch, static_cast<std::uint8_t>(foreground_ & 15),
              static_cast<std::uint8_t>(background_ & 7), foreground_ >= 16};
}

void TextScreen::clearScreen() {
  std::fill(cells_.begin(), cells_.begin() + windowRows() * columns, currentCell(' '));
  homeCursor();
  touch();
}

void TextScreen::blankAll() {
  cells_.fill(Cell{});
  touch();
}

std::string TextScreen::rowText(int row) const {
  std::string out;
  for (int column = 1; column <= columns; ++column)
    appendUtf8(out, cp437ToUnicode(cell(row, column).ch));
  return out;
}

void TextScreen::putCell(int row, int column, std::uint8_t ch) {
  cells_[index(row, column)] = currentCell(ch);
  touch();
}

void TextScreen::scrollWindow() {
  auto windowEnd = cells_.begin() + windowRows() * columns;
  std::copy(cells_.begin() + columns, windowEnd, cells_.begin());
  std::fill(windowEnd - columns, windowEnd, currentCell(' '));
}

}  // namespace kelvoran
