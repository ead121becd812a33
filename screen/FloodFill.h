// The graphics page's flood fill, on the page's pixels.
#pragma once

#include <cstdint>

namespace kelvoran {

// Paints with `paint` every pixel of the 640 by 480 page that the pixel (x, y)
// reaches through its four neighbours without crossing a pixel of `border`,
// whatever colour it had. (x, y) is on the page and is not border.
void fillRegion(std::uint8_t* pixels, int x, int y, std::uint8_t paint, std::uint8_t border);

}  // namespace kelvoran
