// The module kelvoran-png.so: the page's kitty and iTerm2 pictures as PNG
// files, by libpng's writer, loaded by PagePicture when one is first drawn.
#include <png.h>

#include <new>
#include <vector>

#include "platform/terminal/PageImage.h"

namespace kelvoran {

namespace {

class LibpngEncoder final : public PngEncoder {
 public:
  const std::uint8_t* encode(const std::uint8_t* numbers, int width, int height,
                             const std::uint8_t* palette, int colors,
                             std::size_t& length) override {
    try {
      png_image image{};
      image.version = PNG_IMAGE_VERSION;
      image.width = static_cast<png_uint_32>(width);
      image.height = static_cast<png_uint_32>(height);
      image.format = PNG_FORMAT_RGB_COLORMAP;
      image.colormap_entries = static_cast<png_uint_32>(colors);
      png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
      out_.resize(size);
      const bool written =
          png_image_write_to_memory(&image, out_.data(), &size, 0, numbers, width, palette) != 0;
      png_image_free(&image);
      if (!written) return nullptr;
      length = size;
      return out_.data();
    } catch (...) {
      return nullptr;  // out of memory
    }
  }

 private:
  std::vector<std::uint8_t> out_;
};

}  // namespace

// No exception leaves the module (the program has a C++ runtime of its own).
extern "C" __attribute__((visibility("default"))) PngEncoder* kelvoran_new_png_encoder() noexcept {
  return new (std::nothrow) LibpngEncoder;
}

}  // namespace kelvoran
