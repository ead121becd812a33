// The graphics page's palette, its drawing verbs and its text cells.
#include "GraphicsPage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "FloodFill.h"
#include "Font.h"
#include "ports/StandardLibrary.h"

namespace kelvoran {

const std::array<Rgb, 16> standardPalette{{
    {0x00, 0x00, 0x00},  // 0 black
    {0x00, 0x00, 0xAA},  // 1 blue
    {0x00, 0xAA, 0x00},  // 2 green
    {0x00, 0xAA, 0xAA},  // 3 cyan
    {0xAA, 0x00, 0x00},  // 4 red
    {0xAA, 0x00, 0xAA},  // 5 magenta
    {0xAA, 0x55, 0x00},  // 6 brown
    {0xAA, 0xAA, 0xAA},  // 7 white (light grey)
    {0x55, 0x55, 0x55},  // 8 grey
    {0x55, 0x55, 0xFF},  // 9 light blue
    {0x55, 0xFF, 0x55},  // 10 light green
    {0x55, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x55, 0x55},  // 12 light red
    {0xFF, 0x55, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x55},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 bright white
}};

namespace {

// Lines may run between any two int points, so the slope products need more
// than 64 bits.
__extension__ typedef __int128 Wide;

// Text rows 1 to 29 scroll; row 30 stays.
constexpr int windowPixelRows = (GraphicsPage::rowCount - 1) * GraphicsPage::cellHeight;

// The half-block glyph that marks the cell being typed into.
constexpr std::uint8_t inputCursorGlyph = 220;

// The largest radius drawn; beyond it the squares of offsets would overflow.
constexpr long long radiusLimit = 1LL << 31;

// The offset a ring of radius r reaches across at an offset a (a <= r) from
// its centre: the integer nearest to the square root of r*r - a*a, which is the
// pixel the midpoint circle algorithm picks.
long long ringReach(long long r, long long a) {
  const long long n = r * r - a * a;
  auto y = static_cast<long long>(std::sqrt(static_cast<double>(n)));
  while (y > 0 && y * y > n) --y;
  while ((y + 1) * (y + 1) <= n) ++y;
  if (y * y + y < n) ++y;
  return y;
}

}  // namespace

GraphicsPage::GraphicsPage() : TextGrid(rowCount, rowCount - 1) {}

void GraphicsPage::open() {
  if (open_) return;
  open_ = true;
  std::fill(pixels_.begin(), pixels_.end(), 0);
  color_ = 15;
  pen_ = {};
  sketch_.clear();
  homeCursor();
  touch();
}

// The pixels stay as they are until the next open blanks them: nothing
// shows a closed page.
void GraphicsPage::close() {
  open_ = false;
  touch();
}

void GraphicsPage::setColor(int color) {
  color_ = color & 15;
}

void GraphicsPage::setPixel(long long x, long long y) {
  if (inside(x, y)) pixels_[y * width + x] = static_cast<std::uint8_t>(color_);
}

// Bresenham's line in closed form: at step i along the longer axis the shorter
// one has moved round(i * minor / steps), ties away from the start. Only the
// steps that fall on the page are visited, so any line costs at most one page
// width of work.
void GraphicsPage::traceLine(Point from, Point to) {
  const long long dx = static_cast<long long>(to.x) - from.x;
  const long long dy = static_cast<long long>(to.y) - from.y;
  const bool alongX = std::llabs(dx) >= std::llabs(dy);
  const long long steps = alongX ? std::llabs(dx) : std::llabs(dy);
  const long long minor = alongX ? std::llabs(dy) : std::llabs(dx);
  const int majorSign = (alongX ? dx : dy) < 0 ? -1 : 1;
  const int minorSign = (alongX ? dy : dx) < 0 ? -1 : 1;
  const long long majorStart = alongX ? from.x : from.y;
  const long long minorStart = alongX ? from.y : from.x;
  const long long majorSize = alongX ? width : height;

  long long first = majorSign > 0 ? -majorStart : majorStart - (majorSize - 1);
  long long last = majorSign > 0 ? majorSize - 1 - majorStart : majorStart;
  first = std::max(first, 0LL);
  last = std::min(last, steps);
  if (first > last) return;
  if (minor == 0) {
    // A horizontal or vertical line: a run of one row, or a column.
    const long long a = majorStart + majorSign * first;
    const long long b = majorStart + majorSign * last;
    const long long low = std::min(a, b);
    const long long high = std::max(a, b);
    if (minorStart < 0 || minorStart >= (alongX ? height : width)) return;
    if (alongX) {
      std::memset(&pixels_[static_cast<std::size_t>(minorStart) * width + low], color_,
                  static_cast<std::size_t>(high - low + 1));
    } else {
      for (long long y = low; y <= high; ++y) pixels_[y * width + minorStart] = color_;
    }
    return;
  }
  // shift = (2 i minor + steps) div (2 steps), carried from step to step as a
  // quotient and remainder: one wide division per line, not per pixel.
  const long long denominator = 2 * std::max(steps, 1LL);
  const Wide start = Wide{2} * first * minor + steps;
  long long shift = static_cast<long long>(start / denominator);
  long long remainder = static_cast<long long>(start % denominator);
  for (long long i = first; i <= last; ++i) {
    if (i > first) {
      remainder += 2 * minor;
      if (remainder >= denominator) remainder -= denominator, ++shift;
    }
    const long long major = majorStart + majorSign * i;
    const long long other = minorStart + minorSign * shift;
    if (alongX) {
      setPixel(major, other);
    } else {
      setPixel(other, major);
    }
  }
}

void GraphicsPage::drawLine(int x1, int y1, int x2, int y2) {
  traceLine({x1, y1}, {x2, y2});
  pen_ = {x2, y2};
  touch();
}

void GraphicsPage::drawBox(int x1, int y1, int x2, int y2) {
  traceLine({x1, y1}, {x2, y1});
  traceLine({x2, y1}, {x2, y2});
  traceLine({x2, y2}, {x1, y2});
  traceLine({x1, y2}, {x1, y1});
  pen_ = {x2, y2};
  touch();
}

void GraphicsPage::floodFill(int x, int y, int paint, int border) {
  pen_ = {x, y};
  if (!inside(x, y) || pixel(x, y) == (border & 15)) return;
  fillRegion(pixels_.data(), x, y, static_cast<std::uint8_t>(paint & 15),
             static_cast<std::uint8_t>(border & 15));
  touch();
}

// The midpoint circle: each page column takes the ring's pixels of the octants
// that step along x, each page row those that step along y, so the work stays
// within the page however large the ring.
void GraphicsPage::drawCircle(int cx, int cy, double radius) {
  pen_ = {cx, cy};
  if (!(radius >= 0.5)) return;  // no ring without its centre; also NaN
  const long long r =
      radius >= static_cast<double>(radiusLimit) ? radiusLimit : std::llround(radius);
  // Only the page columns and rows the ring can reach.
  const int columnFrom = static_cast<int>(std::clamp<long long>(cx - r, 0, width));
  const int columnTo = static_cast<int>(std::clamp<long long>(cx + r, -1, width - 1));
  const int rowFrom = static_cast<int>(std::clamp<long long>(cy - r, 0, height));
  const int rowTo = static_cast<int>(std::clamp<long long>(cy + r, -1, height - 1));
  for (int px = columnFrom; px <= columnTo; ++px) {
    const long long a = std::llabs(static_cast<long long>(px) - cx);
    if (a > r) continue;
    const long long reach = ringReach(r, a);
    if (a > reach) continue;
    setPixel(px, cy + reach);
    setPixel(px, cy - reach);
  }
  for (int py = rowFrom; py <= rowTo; ++py) {
    const long long a = std::llabs(static_cast<long long>(py) - cy);
    if (a > r) continue;
    const long long reach = ringReach(r, a);
    if (a > reach) continue;
    setPixel(cx + reach, py);
    setPixel(cx - reach, py);
  }
  touch();
}

void GraphicsPage::plot(int x, int y) {
  setPixel(x, y);
  pen_ = {x, y};
  touch();
}

namespace {

// For each glyph row byte, the eight pixels it stands for as bytes 1 (dot) or
// 0, leftmost pixel first in memory.
constexpr std::array<std::uint64_t, 256> makeGlyphRowDots() {
  std::array<std::uint64_t, 256> table{};
  for (int bits = 0; bits < 256; ++bits) {
    std::array<std::uint8_t, 8> bytes{};
    for (int dot = 0; dot < 8; ++dot) bytes[dot] = (bits & (0x80 >> dot)) ? 1 : 0;
    table[bits] = bitCast<std::uint64_t>(bytes);
  }
  return table;
}
constexpr std::array<std::uint64_t, 256> glyphRowDots = makeGlyphRowDots();

}  // namespace

void GraphicsPage::putCell(int row, int column, std::uint8_t ch) {
  const char text = static_cast<char>(ch);
  putCells(row, column, std::string_view(&text, 1));
}

// A run of cells is drawn a pixel line at a time across all its glyphs, so
// the writes go along the page's rows.
void GraphicsPage::putCells(int row, int column, std::string_view text) {
  if (row < 1 || row > rowCount) return;
  for (; column < 1 && !text.empty(); ++column) text.remove_prefix(1);
  if (column > columns) return;
  text = text.substr(0, static_cast<std::size_t>(columns + 1 - column));
  if (text.empty()) return;
  const Glyph* shapes[columns];
  for (std::size_t i = 0; i < text.size(); ++i)
    shapes[i] = &glyph(static_cast<std::uint8_t>(text[i]));
  const auto color = static_cast<std::uint8_t>(color_);
  std::uint8_t* const first = &pixels_[static_cast<std::size_t>(row - 1) * cellHeight * width +
                                       static_cast<std::size_t>(column - 1) * cellWidth];
  for (int line = 0; line < cellHeight; ++line) {
    std::uint8_t* out = first + static_cast<std::size_t>(line) * width;
    for (std::size_t i = 0; i < text.size(); ++i, out += cellWidth) {
      // Eight pixels at a time: 1 for each dot of the glyph row, times the colour.
      const std::uint64_t dots = glyphRowDots[(*shapes[i])[line]] * color;
      std::memcpy(out, &dots, sizeof dots);
    }
  }
  touch();
}

void GraphicsPage::scrollWindow() {
  std::uint8_t* const begin = pixels_.data();
  std::copy(begin + cellHeight * width, begin + windowPixelRows * width, begin);
  std::fill(begin + (windowPixelRows - cellHeight) * width, begin + windowPixelRows * width, 0);
  touch();
}

void GraphicsPage::drawInputCursor(int row, int column, bool /*insertMode*/) {
  if (row < 1 || row > rowCount || column < 1 || column > columns) return;
  combineCursor(cellTopLeft(pixels_.data(), row, column), width, color_);
  cursorColor_ = color_;
  touch();
}

void GraphicsPage::combineCursor(std::uint8_t* topLeft, std::size_t stride, int color) {
  const Glyph& shape = glyph(inputCursorGlyph);
  for (int line = 0; line < cellHeight; ++line) {
    std::uint8_t* out = topLeft + line * stride;
    for (int dot = 0; dot < cellWidth; ++dot) {
      if (shape[line] & (0x80 >> dot)) out[dot] ^= static_cast<std::uint8_t>(color);
    }
  }
}

void GraphicsPage::pixelsWithoutCursor(std::span<std::uint8_t> out) const {
  std::copy_n(pixels_.data(), static_cast<std::size_t>(width) * height, out.begin());
  if (inputCursorVisible())
    combineCursor(cellTopLeft(out.data(), inputCursorRow(), inputCursorColumn()), width,
                  cursorColor_);
}

}  // namespace kelvoran
