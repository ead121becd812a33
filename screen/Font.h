// The screen font: the 8 by 16 glyph of each code page 437 code.
#pragma once

#include <array>
#include <cstdint>

namespace kelvoran {

// The 8 by 16 glyph of a code page 437 code: 16 rows from the top, the most
// significant bit the leftmost pixel. Generated at build time from GNU Unifont.
using Glyph = std::array<std::uint8_t, 16>;
const Glyph& glyph(std::uint8_t code);

}  // namespace kelvoran
