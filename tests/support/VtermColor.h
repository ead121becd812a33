// How a libvterm cell's colour reads in the tests: its palette index.
#pragma once

#include <vterm.h>

namespace kelvoran::testing {

// The palette index of a libvterm colour: -1 for the terminal's default
// colour, -2 for a direct (RGB) colour.
inline int colorIndex(const VTermColor& color) {
  if (VTERM_COLOR_IS_DEFAULT_FG(&color) || VTERM_COLOR_IS_DEFAULT_BG(&color)) return -1;
  return VTERM_COLOR_IS_INDEXED(&color) ? color.indexed.idx : -2;
}

}  // namespace kelvoran::testing
