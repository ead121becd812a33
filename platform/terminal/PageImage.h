// The page's journey as a picture: its pixels encoded for a terminal that
// shows images (sixel, kitty, iTerm2), the last two through libchafa.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelvoran {

// The ways a terminal can be sent an image of real pixels.
enum class PixelProtocol { Sixel, Kitty, Iterm };

// The part of the page's picture that needs libchafa: it turns pixels into the
// control string of kitty's or iTerm2's image protocol (sixel is written by
// SixelImage). It lives in the module kelvoran-chafa.so with the symbol
// picker.
class ImageEncoder {
 public:
  virtual ~ImageEncoder() = default;

  // The control string that shows `width` by `height` pixels of 8-bit RGB, row
  // by row, over `columns` by `rows` cells from the cursor, one image pixel to
  // one pixel of the terminal where the cells have that size; null when it
  // cannot be made (out of memory). The bytes stay valid until the next call.
  virtual const char* encode(const std::uint8_t* rgb, int width, int height, int columns, int rows,
                             std::size_t& length) = 0;
};

// The second entry point of the module kelvoran-chafa.so: a new image encoder
// for kitty or iTerm2, or null.
extern "C" ImageEncoder* kelvoran_new_image_encoder(PixelProtocol protocol) noexcept;
inline constexpr char imageEncoderEntry[] = "kelvoran_new_image_encoder";

}  // namespace kelvoran
