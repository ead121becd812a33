// The page's pixels copied out, to keep or compare.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/GraphicsPage.h"

namespace kelvoran {

using Pixels = std::vector<std::uint8_t>;

// A copy of all the page's pixels, to keep or compare.
inline Pixels pixelsOf(const GraphicsPage& page) {
  const auto pixels = page.pixels();
  return Pixels(pixels.begin(), pixels.end());
}

}  // namespace kelvoran
