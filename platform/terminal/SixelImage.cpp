// The page's journey as a picture: its colour numbers written as a sixel
// image, without an RGB image or libchafa in between.
#include "platform/terminal/SixelImage.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "screen/GraphicsPage.h"

namespace kelvoran {

namespace {

constexpr int colorCount = 16;
constexpr int sixelRows = 6;                         // a sixel draws a column of six pixel rows
constexpr std::uint64_t ones = 0x0101010101010101u;  // 1 in each byte of a word

// Eight bytes from `at`, as one word.
std::uint64_t eightAt(const std::uint8_t* at) {
  std::uint64_t eight;
  std::memcpy(&eight, at, sizeof eight);
  return eight;
}

// Writes a number's digits at `at`; past them comes back.
char* writeNumber(char* at, int number) {
  int digits = 1;
  for (int rest = number; rest >= 10; rest /= 10) ++digits;
  char* const end = at + digits;
  for (char* digit = end; digit != at; number /= 10)
    *--digit = static_cast<char>('0' + number % 10);
  return end;
}

// Writes `count` sixels of the pixel rows `bits` (the top row the lowest
// bit), as one repeat where that is shorter; past them comes back.
char* writeRun(char* at, int count, std::uint8_t bits) {
  const char sixel = static_cast<char>('?' + bits);
  if (count > 3) {
    *at++ = '!';
    at = writeNumber(at, count);
  } else {
    for (int n = 1; n < count; ++n) *at++ = sixel;
  }
  *at++ = sixel;
  return at;
}

// The end of the run of equal sixels in `line` from `at`, before `end`,
// looked for eight at a time.
int runEnd(const std::uint8_t* line, int at, int end) {
  const std::uint8_t sixel = line[at++];
  const std::uint64_t repeated = ones * sixel;
  for (; at + 8 <= end; at += 8) {
    if (const std::uint64_t differ = eightAt(line + at) ^ repeated)
      return at + (std::endian::native == std::endian::little ? std::countr_zero(differ)
                                                              : std::countl_zero(differ)) /
                      8;
  }
  while (at < end && line[at] == sixel) ++at;
  return at;
}

// The per cent a register gives for an 8-bit channel, rounded to the nearest.
int percentOf(int channel) {
  return (channel * 100 + 127) / 255;
}

}  // namespace

void appendSixelImage(std::string& out, const IndexedPixels& page, const SixelBand& band) {
  const int scale = band.scale;
  const int width = page.width;
  const int painted = std::max(0, std::min(band.height, page.height * scale - band.top));
  // Pixels that no sixel draws keep what the terminal shows (P2 = 1); the
  // picture's pixels are square.
  out += "\x1bP0;1;0q\"1;1;";
  out += std::to_string(width * scale) + ';' + std::to_string(painted);
  const std::size_t registersAt = out.size();

  // For each colour, each page column's sixel: the band's rows of that colour.
  std::vector<std::uint8_t> sixels(static_cast<std::size_t>(colorCount) * width, 0);
  // Each colour's text in a band: "$", its choice ("#15") and at most a run
  // for each column (a repeat of the whole width, or three sixels).
  const std::size_t runMost = std::max<std::size_t>(3, 2 + std::to_string(width * scale).size());
  const std::size_t colorMost = 4 + runMost * static_cast<std::size_t>(width);
  const std::unique_ptr<char[]> texts =
      std::make_unique_for_overwrite<char[]>(colorCount * colorMost);
  char* ends[colorCount];
  unsigned used = 0;
  for (int bandTop = band.top; bandTop < band.top + painted; bandTop += sixelRows) {
    const int rows = std::min(sixelRows, band.top + painted - bandTop);
    // The page rows the band shows, each with the band's rows it covers.
    const std::uint8_t* rowColors[sixelRows];
    std::uint8_t rowBits[sixelRows];
    int pageRows = 0;
    for (int row = 0; row < rows; ++row) {
      const int pageRow = (bandTop + row) / scale;
      if (row == 0 || pageRow != (bandTop + row - 1) / scale) {
        rowColors[pageRows] = page.colors.data() + static_cast<std::size_t>(pageRow) * width;
        rowBits[pageRows++] = 0;
      }
      rowBits[pageRows - 1] |= static_cast<std::uint8_t>(1u << row);
    }
    const std::uint8_t allBits = static_cast<std::uint8_t>((1u << rows) - 1);

    unsigned present = 0;
    // Sets the sixels of one column, at once where it is one colour.
    auto setColumn = [&](int x) {
      const std::uint8_t top = rowColors[0][x];
      bool same = true;
      for (int row = 1; row < pageRows; ++row) same &= rowColors[row][x] == top;
      if (same) {
        sixels[(top & 15u) * width + x] = allBits;
        present |= 1u << (top & 15u);
        return;
      }
      for (int row = 0; row < pageRows; ++row) {
        const unsigned color = rowColors[row][x] & 15u;
        sixels[color * width + x] |= rowBits[row];
        present |= 1u << color;
      }
    };
    // Most of a page is wide areas of one colour: eight columns of one
    // colour all down the band are set at once.
    const std::uint64_t eightAll = ones * allBits;
    int x = 0;
    for (; x + 8 <= width; x += 8) {
      const std::uint64_t top = eightAt(rowColors[0] + x);
      std::uint64_t differ = 0;
      for (int row = 1; row < pageRows; ++row) differ |= eightAt(rowColors[row] + x) ^ top;
      if (differ == 0 && top == ones * (top & 0xFF)) {
        const unsigned color = top & 15u;
        std::memcpy(&sixels[color * width + x], &eightAll, sizeof eightAll);
        present |= 1u << color;
        continue;
      }
      for (int k = 0; k < 8; ++k) setColumn(x + k);
    }
    for (; x < width; ++x) setColumn(x);

    // Each colour's text: its runs from the band's left edge up to its last
    // sixel.
    unsigned under = 0;
    std::ptrdiff_t longest = -1;
    for (unsigned color = 0; color < colorCount; ++color) {
      if (!(present >> color & 1u)) continue;
      std::uint8_t* line = sixels.data() + static_cast<std::size_t>(color) * width;
      char* const start = texts.get() + color * colorMost;
      char* at = start;
      *at++ = '$';  // back to the band's left edge
      *at++ = '#';
      at = writeNumber(at, static_cast<int>(color));
      for (int from = 0; from < width;) {
        const int next = runEnd(line, from, width);
        if (line[from] || next < width) at = writeRun(at, (next - from) * scale, line[from]);
        from = next;
      }
      std::fill(line, line + width, 0);
      ends[color] = at;
      if (at - start > longest) {
        under = color;
        longest = at - start;
      }
    }
    // The colour of the longest text is drawn first, over the whole band, in
    // one run; the others over it.
    char first[32];
    char* at = first;
    *at++ = '#';
    at = writeNumber(at, static_cast<int>(under));
    at = writeRun(at, width * scale, allBits);
    out.append(first, at);
    for (unsigned color = 0; color < colorCount; ++color)
      if ((present >> color & 1u) && color != under)
        out.append(texts.get() + color * colorMost, ends[color]);
    out += '-';  // the next band
    used |= present;
  }
  out += "\x1b\\";

  // The registers of the colours used, before the first band.
  std::string registers;
  for (int color = 0; color < colorCount; ++color) {
    if (!(used >> color & 1u)) continue;
    const Rgb& rgb = standardPalette[static_cast<std::size_t>(color)];
    registers += '#' + std::to_string(color) + ";2;" + std::to_string(percentOf(rgb.r)) + ';' +
                 std::to_string(percentOf(rgb.g)) + ';' + std::to_string(percentOf(rgb.b));
  }
  out.insert(registersAt, registers);
}

}  // namespace kelvoran
