// The ways a terminal shows images of real pixels, each described in one
// place: where its pictures may stand, how a band of the page becomes its
// bytes, and how its pictures are taken off.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/terminal/PageImage.h"

namespace kelvoran {

// The ways a terminal can be sent an image of real pixels.
enum class PixelProtocol { Sixel, Kitty, Iterm };

// A band of the page's picture as the terminal is to show it: the page's
// colour numbers (640 by 480) at `scale`, `height` of the picture's pixel
// rows from `top`, `width` pixels across, over `columns` by `rows` cells from
// the cursor. The picture's pixels beyond the page are black.
struct PictureBand {
  std::span<const std::uint8_t> pixels;
  int scale = 1;
  int top = 0;
  int height = 0;
  int width = 0;
  int columns = 0;
  int rows = 0;
};

// One way of showing images.
struct PictureProtocol {
  // An image that ends on the bottom row scrolls the terminal: the picture
  // needs a row below it.
  bool rowBelow = false;
  // The picture is one image for each terminal row, so that a row can be
  // replaced alone; otherwise one image from the top of a row down.
  bool rowByRow = false;
  // What takes every picture off where clearing the cells does not; empty
  // where clearing does.
  std::string_view erase;
  // What takes a row's images off before it is drawn again (rows from 0);
  // null where drawing over them does.
  std::string (*eraseRow)(int row) = nullptr;
  // Appends the band's image; false when it cannot be made (out of memory).
  // `png` is the PNG encoder, for a protocol that needs one (usesPng).
  bool usesPng = false;
  bool (*encode)(std::string& out, const PictureBand& band, PngEncoder* png) = nullptr;
};

// The description of a protocol.
const PictureProtocol& pictureProtocol(PixelProtocol protocol);

}  // namespace kelvoran
