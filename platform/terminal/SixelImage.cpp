// The page's journey as a picture: its colour numbers written as a sixel
// image, without an RGB image or libchafa in between.
#include "platform/terminal/SixelImage.h"

#include <algorithm>
#include <vector>

#include "screen/GraphicsPage.h"

namespace kelvoran {

namespace {

constexpr int colorCount = 16;
constexpr int sixelRows = 6;  // a sixel draws a column of six pixel rows

void appendNumber(std::string& out, int number) {
  char digits[12];
  char* at = digits + sizeof digits;
  do {
    *--at = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  out.append(at, digits + sizeof digits);
}

// The per cent a register gives for an 8-bit channel, rounded to the nearest.
int percentOf(int channel) {
  return (channel * 100 + 127) / 255;
}

// Appends `count` sixels of the pixel rows `bits` (the top row the lowest
// bit), as one repeat where that is shorter.
void appendRun(std::string& out, int count, std::uint8_t bits) {
  const char sixel = static_cast<char>('?' + bits);
  if (count > 3) {
    out += '!';
    appendNumber(out, count);
    out += sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

}  // namespace

void appendSixelImage(std::string& out, const IndexedPixels& page, const SixelBand& band) {
  const int scale = band.scale;
  const int painted = std::max(0, std::min(band.height, page.height * scale - band.top));
  const int bands = (painted + sixelRows - 1) / sixelRows;
  out.reserve(out.size() + 400 + static_cast<std::size_t>(bands) * (page.width / 3 + 16));
  // Pixels left at 0 are not painted (P2 = 1); the picture has square pixels.
  out += "\x1bP0;1;0q\"1;1;";
  appendNumber(out, page.width * scale);
  out += ';';
  appendNumber(out, painted);
  const std::size_t registersAt = out.size();

  // For each colour, each page column's sixel: the band's rows of that colour.
  std::vector<std::uint8_t> sixels(static_cast<std::size_t>(colorCount) * page.width, 0);
  unsigned used = 0;
  for (int bandTop = band.top; bandTop < band.top + painted; bandTop += sixelRows) {
    const int rows = std::min(sixelRows, band.top + painted - bandTop);
    unsigned present = 0;
    // The band's rows that show one page row, at once.
    for (int row = 0; row < rows;) {
      const int pageRow = (bandTop + row) / scale;
      std::uint8_t bits = 0;
      for (; row < rows && (bandTop + row) / scale == pageRow; ++row) bits |= 1u << row;
      const std::uint8_t* colors =
          page.colors.data() + static_cast<std::size_t>(pageRow) * page.width;
      for (int x = 0; x < page.width; ++x) {
        const unsigned color = colors[x] & 15u;
        sixels[color * page.width + x] |= bits;
        present |= 1u << color;
      }
    }
    bool first = true;
    for (int color = 0; color < colorCount; ++color) {
      if (!(present >> color & 1u)) continue;
      std::uint8_t* line = sixels.data() + static_cast<std::size_t>(color) * page.width;
      int end = page.width;
      while (line[end - 1] == 0) --end;  // the colour is in the band: end > 0
      if (!first) out += '$';            // back to the band's left edge
      first = false;
      out += '#';
      appendNumber(out, color);
      for (int x = 0; x < end;) {
        int next = x + 1;
        while (next < end && line[next] == line[x]) ++next;
        appendRun(out, (next - x) * scale, line[x]);
        x = next;
      }
      std::fill(line, line + end, 0);
    }
    out += '-';  // the next band
    used |= present;
  }
  out += "\x1b\\";

  // The registers of the colours used, before the first band.
  std::string registers;
  for (int color = 0; color < colorCount; ++color) {
    if (!(used >> color & 1u)) continue;
    const Rgb& rgb = standardPalette[static_cast<std::size_t>(color)];
    registers += '#';
    appendNumber(registers, color);
    registers += ";2;";
    appendNumber(registers, percentOf(rgb.r));
    registers += ';';
    appendNumber(registers, percentOf(rgb.g));
    registers += ';';
    appendNumber(registers, percentOf(rgb.b));
  }
  out.insert(registersAt, registers);
}

}  // namespace kelvoran
