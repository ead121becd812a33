// Random small pages through the sixel encoder, at random scales and rows:
// the strict decoder reads each image back as exactly the page's pixels of
// those rows, each colour in a register of its own at its nearest per cent.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/terminal/SixelImage.h"
#include "screen/GraphicsPage.h"
#include "tests/support/SixelDecoder.h"

using namespace kelvoran;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 6) return 0;
  // A byte each for the width, the height, the scale, the first row and the
  // rows; the rest the colours, row by row, repeated as needed.
  const int width = 1 + data[0] % 40;
  const int height = 1 + data[1] % 24;
  const int scale = 1 + data[2] % 16;
  const int top = data[3] % (height * scale);
  const int rows = 1 + data[4] % (height * scale - top + 6);
  std::vector<std::uint8_t> page(static_cast<std::size_t>(width * height));
  for (std::size_t at = 0; at < page.size(); ++at) page[at] = data[5 + at % (size - 5)];
  std::string out = "kept";
  appendSixelImage(out, {page, width, height}, {scale, top, rows});
  if (out.compare(0, 4, "kept") != 0) std::abort();
  const testing::DecodedSixels image = testing::decodeSixels(std::string_view(out).substr(4));
  const int drawn = std::min(rows, height * scale - top);
  if (!image.error.empty() || image.width != width * scale || image.height != drawn) std::abort();
  for (int y = 0; y < drawn; ++y)
    for (int x = 0; x < width * scale; ++x)
      if (image.pixels[static_cast<std::size_t>(y * width * scale + x)] !=
          (page[static_cast<std::size_t>((top + y) / scale * width + x / scale)] & 15))
        std::abort();
  if (image.defined != image.drawn) std::abort();
  for (int color : image.defined) {
    const Rgb& rgb = standardPalette[static_cast<std::size_t>(color)];
    const std::array<int, 3> percent{(rgb.r * 100 + 127) / 255, (rgb.g * 100 + 127) / 255,
                                     (rgb.b * 100 + 127) / 255};
    if (image.registers[static_cast<std::size_t>(color)] != percent) std::abort();
  }
  return 0;
}
