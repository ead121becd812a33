// The check that a drawing of line symbols has no loose ends: every arm of a
// line symbol meets a cell that holds something, never a blank.
#pragma once

#include <functional>
#include <sstream>
#include <string>

#include "platform/terminal/LineSymbols.h"

namespace kelvoran::testing {

// The cells of `rows` by `columns` (from 0) whose line symbol has an arm
// towards a blank or the edge, as " (row,column)" each (from 1); empty when
// there is none. `symbolAt` gives a cell's character, a blank as ' ' or 0.
inline std::string looseArms(int rows, int columns,
                             const std::function<char32_t(int, int)>& symbolAt) {
  std::ostringstream out;
  auto blank = [&](int row, int column) {
    if (row < 0 || row >= rows || column < 0 || column >= columns) return true;
    const char32_t symbol = symbolAt(row, column);
    return symbol == 0 || symbol == U' ';
  };
  struct Arm {
    unsigned bit;
    int dr;
    int dc;
  };
  constexpr Arm arms[] = {{armUp, -1, 0}, {armRight, 0, 1}, {armDown, 1, 0}, {armLeft, 0, -1}};
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const unsigned has = symbolArms(symbolAt(row, column));
      for (const Arm& arm : arms)
        if ((has & arm.bit) && blank(row + arm.dr, column + arm.dc))
          out << " (" << row + 1 << "," << column + 1 << ")";
    }
  }
  return out.str();
}

}  // namespace kelvoran::testing
