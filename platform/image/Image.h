// The screens as pictures: the page and the text screen in RGB as they show,
// compared pixel by pixel, and PNG files of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screen/GraphicsPage.h"
#include "screen/TextScreen.h"

namespace kelvoran {

// A picture of 8-bit RGB pixels, rows from the top, three bytes a pixel.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  // The colour of one pixel (which must lie in the picture).
  Rgb at(int x, int y) const;
  friend bool operator==(const Image&, const Image&) = default;
};

// The graphics page as it shows: 640 by 480 in the standard palette.
Image renderPage(const GraphicsPage& page);

// The text screen as it shows: 640 by 400, each cell's 8 by 16 glyph in its
// foreground colour on its background colour; blinking characters show steady.
Image renderTextScreen(const TextScreen& screen);

// The number of pixels that differ between two pictures; every pixel counts
// as different when the sizes differ.
std::size_t differingPixels(const Image& a, const Image& b);

// A picture as the bytes of an RGB PNG file; empty when it has no pixels.
std::string encodePng(const Image& image);

// Writes a picture as an RGB PNG file; false when the file cannot be written.
bool writePng(const Image& image, const std::string& path);

// Reads a PNG file as RGB; nothing when it cannot be read or is no PNG.
std::optional<Image> readPng(const std::string& path);

// Writes the graphics page as a PNG file; false on failure.
bool writePagePng(const GraphicsPage& page, const std::string& path);

// Writes the text screen as a PNG file; false on failure.
bool writeTextScreenPng(const TextScreen& screen, const std::string& path);

}  // namespace kelvoran
