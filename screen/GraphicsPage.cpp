#include "GraphicsPage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Font.h"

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

GraphicsPage::GraphicsPage() : TextGrid(rowCount, rowCount - 1), pixels_(width * height, 0) {}

void GraphicsPage::open() {
  if (open_) return;
  open_ = true;
  std::fill(pixels_.begin(), pixels_.end(), 0);
  color_ = 15;
  pen_ = {};
  homeCursor();
  touch();
}

void GraphicsPage::close() {
  open_ = false;
  std::fill(pixels_.begin(), pixels_.end(), 0);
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
  for (long long i = first; i <= last; ++i) {
    const long long shift =
        steps == 0 ? 0 : static_cast<long long>((Wide{2} * i * minor + steps) / (Wide{2} * steps));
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
  fillSpans(x, y, static_cast<std::uint8_t>(paint & 15), static_cast<std::uint8_t>(border & 15));
  touch();
}

// Scanline fill with an explicit stack of seeds and a mask of pixels already
// taken, so a region is filled in one pass whatever its size and whatever
// colours (the paint colour included) its pixels had.
void GraphicsPage::fillSpans(int x, int y, std::uint8_t paint, std::uint8_t border) {
  std::vector<bool> taken(pixels_.size(), false);
  auto free = [&](int px, int py) {
    const auto i = static_cast<std::size_t>(py) * width + px;
    return !taken[i] && pixels_[i] != border;
  };
  std::vector<Point> seeds{{x, y}};
  while (!seeds.empty()) {
    const Point seed = seeds.back();
    seeds.pop_back();
    if (!free(seed.x, seed.y)) continue;
    int left = seed.x;
    while (left > 0 && free(left - 1, seed.y)) --left;
    int right = seed.x;
    while (right < width - 1 && free(right + 1, seed.y)) ++right;
    for (int px = left; px <= right; ++px) {
      const auto i = static_cast<std::size_t>(seed.y) * width + px;
      taken[i] = true;
      pixels_[i] = paint;
    }
    for (int py : {seed.y - 1, seed.y + 1}) {
      if (py < 0 || py >= height) continue;
      bool inRun = false;
      for (int px = left; px <= right; ++px) {
        const bool open = free(px, py);
        if (open && !inRun) seeds.push_back({px, py});
        inRun = open;
      }
    }
  }
}

// The midpoint circle: each page column takes the ring's pixels of the octants
// that step along x, each page row those that step along y, so the work stays
// within the page however large the ring.
void GraphicsPage::drawCircle(int cx, int cy, double radius) {
  pen_ = {cx, cy};
  if (!(radius >= 0.5)) return;  // no ring without its centre; also NaN
  const long long r =
      radius >= static_cast<double>(radiusLimit) ? radiusLimit : std::llround(radius);
  for (int px = 0; px < width; ++px) {
    const long long a = std::llabs(static_cast<long long>(px) - cx);
    if (a > r) continue;
    const long long reach = ringReach(r, a);
    if (a > reach) continue;
    setPixel(px, cy + reach);
    setPixel(px, cy - reach);
  }
  for (int py = 0; py < height; ++py) {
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

void GraphicsPage::putCell(int row, int column, std::uint8_t ch) {
  if (row < 1 || row > rowCount || column < 1 || column > columns) return;
  const Glyph& shape = glyph(ch);
  const int left = (column - 1) * cellWidth;
  const int top = (row - 1) * cellHeight;
  for (int line = 0; line < cellHeight; ++line) {
    std::uint8_t* out = &pixels_[(top + line) * width + left];
    for (int dot = 0; dot < cellWidth; ++dot) {
      out[dot] = (shape[line] & (0x80 >> dot)) ? static_cast<std::uint8_t>(color_) : 0;
    }
  }
  touch();
}

void GraphicsPage::scrollWindow() {
  const auto begin = pixels_.begin();
  std::copy(begin + cellHeight * width, begin + windowPixelRows * width, begin);
  std::fill(begin + (windowPixelRows - cellHeight) * width, begin + windowPixelRows * width, 0);
  touch();
}

void GraphicsPage::drawInputCursor(int row, int column, bool /*insertMode*/) {
  if (row < 1 || row > rowCount || column < 1 || column > columns) return;
  const Glyph& shape = glyph(inputCursorGlyph);
  const int left = (column - 1) * cellWidth;
  const int top = (row - 1) * cellHeight;
  for (int line = 0; line < cellHeight; ++line) {
    std::uint8_t* out = &pixels_[(top + line) * width + left];
    for (int dot = 0; dot < cellWidth; ++dot) {
      if (shape[line] & (0x80 >> dot)) out[dot] ^= static_cast<std::uint8_t>(color_);
    }
  }
  touch();
}

}  // namespace kelvoran
