// The page's journey as a picture: its colour numbers written as a PNG file
// for the terminals that take one (kitty, iTerm2), by libpng in a module.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelvoran {

// The part of the page's picture that needs libpng: it turns colour numbers
// into a PNG file of a palette image. It lives in the module kelvoran-png.so,
// loaded when such a picture is first drawn, so that the program starts
// without libpng.
class PngEncoder {
 public:
  virtual ~PngEncoder() = default;

  // The PNG file of `width` by `height` colour numbers, row by row, one byte
  // each, every one of them below `colors`, in a palette of that many RGB
  // triples; null when it cannot be made (out of memory). The bytes stay
  // valid until the next call.
  virtual const std::uint8_t* encode(const std::uint8_t* numbers, int width, int height,
                                     const std::uint8_t* palette, int colors,
                                     std::size_t& length) = 0;
};

// The entry point of the module kelvoran-png.so: a new encoder, or null.
extern "C" PngEncoder* kelvoran_new_png_encoder() noexcept;
inline constexpr char pngModuleFile[] = "kelvoran-png.so";
inline constexpr char pngEncoderEntry[] = "kelvoran_new_png_encoder";

}  // namespace kelvoran
