// How test output shows a cell of the page in a terminal.
#pragma once

#include <cstdio>
#include <ostream>

#include "platform/terminal/PageCells.h"

namespace kelvoran {

inline void PrintTo(const PageCell& cell, std::ostream* os) {
  char text[64];
  if (cell.symbol != 0) {
    std::snprintf(text, sizeof text, "{U+%04X fg %d bg %d}", static_cast<unsigned>(cell.symbol),
                  cell.fg, cell.bg);
  } else {
    std::snprintf(text, sizeof text, "{0x%02X fg %d bg %d}", cell.code, cell.fg, cell.bg);
  }
  *os << text;
}

}  // namespace kelvoran
