// Step one of a frame's journey, for colours: the PC colours of a cell as the
// terminal numbers them.
#pragma once

namespace kelvoran {

// The terminal's colour number of a PC colour 0-15. The PC orders the bits
// blue, green, red and the terminal red, green, blue, so bits 0 and 2 swap;
// bit 3 (bright) stays. The mapping is its own inverse.
constexpr int terminalColor(int pc) {
  return ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2) | (pc & 8);
}

// What a cell's PC colours become on a terminal: its colour numbers (-1, the
// terminal's default, where it has no colours) and bold where it stands in
// for a bright foreground the terminal lacks.
struct CellColors {
  short fg = -1;
  short bg = -1;
  bool bold = false;
};

// The colours for a foreground and background in PC numbers 0-15 on a
// terminal of `colorCount` colours (0 for a monochrome one).
CellColors cellColors(int pcForeground, int pcBackground, int colorCount);

}  // namespace kelvoran
