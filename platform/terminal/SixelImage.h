// The page's journey as a picture: its colour numbers written as a sixel
// image, without an RGB image or libchafa in between.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kelvoran {

// A page of colour numbers, row by row, each a colour of standardPalette
// (the bits above the low four are not looked at).
struct IndexedPixels {
  std::span<const std::uint8_t> colors;
  int width = 0;
  int height = 0;
};

// The rows of the picture one sixel image draws: the page scaled by `scale`
// (each page pixel a square of scale by scale), its pixel rows from `top`,
// `height` of them (those past the page's end are not drawn).
struct SixelBand {
  int scale = 1;
  int top = 0;
  int height = 0;
};

// Appends to `out` the control string that draws `band` of `page` from the
// cursor, as wide as the scaled page, in bands of six pixel rows, the last
// one cut to the rows drawn: pixels a band does not draw are left as the
// terminal shows them, so that the image's declared height is the rows drawn
// alone; each colour used has a register of its own (its number, at the
// nearest per cent of each channel). Each band draws the colour whose runs
// take the most bytes over its whole width, and each of its other colours
// over it, in runs.
void appendSixelImage(std::string& out, const IndexedPixels& page, const SixelBand& band);

}  // namespace kelvoran
