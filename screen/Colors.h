// The sixteen colours of the screens by their PC numbers.
#pragma once

#include <cstdint>

namespace kelvoran {

// The PC's colour numbers, as the text screen, the page and the side panel
// take them (the page's palette in GraphicsPage.cpp shows each).
enum PcColor : std::uint8_t {
  black,
  blue,
  green,
  cyan,
  red,
  magenta,
  brown,
  white,
  gray,
  brightBlue,
  brightGreen,
  brightCyan,
  brightRed,
  brightMagenta,
  yellow,
  brightWhite
};

}  // namespace kelvoran
