// Pictures as PNG files through libpng: encoded in memory, written, read.
#include <png.h>

#include <fstream>

#include "platform/image/Image.h"

namespace kelvoran {

std::string encodePng(const Image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgb.size() != static_cast<std::size_t>(image.width) * image.height * 3) {
    return {};
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  // Encoded in memory: libpng's own file writer removes its file on failure.
  png_alloc_size_t size = 0;
  std::string bytes;
  if (png_image_write_to_memory(&png, nullptr, &size, 0, image.rgb.data(), 0, nullptr)) {
    bytes.resize(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgb.data(), 0, nullptr)) {
      bytes.clear();
    }
    bytes.resize(size);
  }
  png_image_free(&png);
  return bytes;
}

bool writePng(const Image& image, const std::string& path) {
  const std::string bytes = encodePng(image);
  if (bytes.empty()) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
  file.close();
  return static_cast<bool>(file);
}

std::optional<Image> readPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
  png.format = PNG_FORMAT_RGB;
  Image image{static_cast<int>(png.width), static_cast<int>(png.height),
              std::vector<std::uint8_t>(static_cast<std::size_t>(png.width) * png.height * 3)};
  if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

bool writePagePng(const GraphicsPage& page, const std::string& path) {
  return writePng(renderPage(page), path);
}

bool writeTextScreenPng(const TextScreen& screen, const std::string& path) {
  return writePng(renderTextScreen(screen), path);
}

}  // namespace kelvoran
