#pragma once

#include <array>

namespace kelvoran {

// The terminal's colour number of a PC colour 0-15. The PC orders the bits
// blue, green, red and the terminal red, green, blue, so bits 0 and 2 swap;
// bit 3 (bright) stays. The mapping is its own inverse.
constexpr int terminalColor(int pc) {
  return ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2) | (pc & 8);
}

// What a cell's colours become on this terminal: a colour pair and the
// attributes that stand in for what the terminal lacks (bold for a bright
// foreground on an eight-colour terminal).
struct CellColors {
  short pair = 0;
  unsigned attributes = 0;
};

// The colour pairs of a terminal, allocated as cells ask for them. Needs the
// terminal's ncurses screen to be set up with start_color().
class ColorPairs {
 public:
  // Reads the terminal's colour count (COLORS, COLOR_PAIRS).
  ColorPairs();

  // The pair and attributes for a foreground and background in PC numbers 0-15.
  CellColors colors(int pcForeground, int pcBackground);

  // True when the terminal has colours 8-15 of its own.
  bool hasBrightColors() const { return colorCount_ >= 16; }

 private:
  int colorCount_ = 0;
  int pairLimit_ = 0;
  int nextPair_ = 1;
  std::array<short, 256> pairs_{};  // by terminal foreground * 16 + background, 0 = none yet
};

}  // namespace kelvoran
