// Any pen path from any pen position, after any point: drawing stays on the
// page and the pixels keep colours 0 to 15.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "screen/GraphicsPage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  kelvoran::GraphicsPage page;
  page.open();
  page.setColor(data[0] % 16);
  int x = (data[1] | data[2] << 8) % 2000 - 700;
  int y = (data[3] | data[4] << 8) % 2000 - 700;
  page.plot(x, y);
  page.drawPenPath(std::string_view(reinterpret_cast<const char*>(data + 5), size - 5));
  if (data[0] & 16) page.floodFill(320, 240, data[0] % 16, 15);
  for (std::uint8_t p : page.pixels())
    if (p > 15) std::abort();
  return 0;
}
