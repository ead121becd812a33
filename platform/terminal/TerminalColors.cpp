#include "platform/terminal/TerminalColors.h"

#include <curses.h>

namespace kelvoran {

ColorPairs::ColorPairs() {
  if (has_colors()) {
    colorCount_ = COLORS;
    pairLimit_ = COLOR_PAIRS;
  }
}

CellColors ColorPairs::colors(int pcForeground, int pcBackground) {
  CellColors out;
  if (colorCount_ < 8) {
    // A monochrome terminal: only the brightness of the text survives.
    if (pcForeground >= 8) out.attributes = A_BOLD;
    return out;
  }
  int fg = terminalColor(pcForeground & 15);
  int bg = terminalColor(pcBackground & 15);
  if (!hasBrightColors()) {
    if (fg >= 8) out.attributes = A_BOLD;
    fg &= 7;
    bg &= 7;
  }
  short& pair = pairs_[fg * 16 + bg];
  if (pair == 0 && nextPair_ < pairLimit_) {
    init_pair(static_cast<short>(nextPair_), static_cast<short>(fg), static_cast<short>(bg));
    pair = static_cast<short>(nextPair_++);
  }
  out.pair = pair;
  return out;
}

}  // namespace kelvoran
