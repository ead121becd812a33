// PC colours as terminal colours.
#include "platform/terminal/TerminalColors.h"

namespace kelvoran {

CellColors cellColors(int pcForeground, int pcBackground, int colorCount) {
  CellColors out;
  if (colorCount < 8) {
    // A monochrome terminal: only the brightness of the text survives.
    out.bold = pcForeground >= 8;
    return out;
  }
  int fg = terminalColor(pcForeground & 15);
  int bg = terminalColor(pcBackground & 15);
  if (colorCount < 16) {
    out.bold = fg >= 8;
    fg &= 7;
    bg &= 7;
  }
  out.fg = static_cast<short>(fg);
  out.bg = static_cast<short>(bg);
  return out;
}

}  // namespace kelvoran
