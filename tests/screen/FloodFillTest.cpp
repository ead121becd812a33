// The span flood fill held against a plain four-neighbour fill.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

#include "screen/GraphicsPage.h"
#include "tests/support/PagePixels.h"

namespace kelvoran {
namespace {

// The plainest fill there is, pixel by pixel over four neighbours, as the
// reference for the span fill.
std::vector<std::uint8_t> referenceFill(std::vector<std::uint8_t> pixels, int x, int y,
                                        std::uint8_t paint, std::uint8_t border) {
  const int w = GraphicsPage::width, h = GraphicsPage::height;
  if (pixels[y * w + x] == border) return pixels;
  std::vector<bool> seen(pixels.size());
  std::deque<Point> queue{{x, y}};
  seen[y * w + x] = true;
  while (!queue.empty()) {
    Point p = queue.front();
    queue.pop_front();
    pixels[p.y * w + p.x] = paint;
    const Point next[] = {{p.x - 1, p.y}, {p.x + 1, p.y}, {p.x, p.y - 1}, {p.x, p.y + 1}};
    for (Point n : next) {
      if (n.x < 0 || n.x >= w || n.y < 0 || n.y >= h) continue;
      const int i = n.y * w + n.x;
      if (seen[i] || pixels[i] == border) continue;
      seen[i] = true;
      queue.push_back(n);
    }
  }
  return pixels;
}

// Random outlines, lines, circles and earlier fills from a fixed seed: the span
// fill paints exactly the pixels the reference paints, whatever the region's
// shape and whatever colours it held, the paint colour included.
TEST(FloodFill, PaintsExactlyTheRegionOfRandomShapes) {
  std::mt19937 random(4711);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  for (int round = 0; round < 60; ++round) {
    GraphicsPage page;
    page.open();
    const std::uint8_t border = static_cast<std::uint8_t>(pick(16));
    for (int shape = 0; shape < 40; ++shape) {
      page.setColor(pick(3) == 0 ? pick(16) : border);
      const int x1 = pick(700) - 30, y1 = pick(540) - 30, x2 = pick(700) - 30, y2 = pick(540) - 30;
      switch (pick(4)) {
        case 0:
          page.drawBox(x1, y1, x2, y2);
          break;
        case 1:
          page.drawLine(x1, y1, x2, y2);
          break;
        case 2:
          page.drawCircle(x1, y1, pick(120));
          break;
        default:
          page.floodFill(x1 & 511, y1 & 255, pick(16), border);
          break;
      }
    }
    const int x = pick(GraphicsPage::width), y = pick(GraphicsPage::height);
    const std::uint8_t paint = static_cast<std::uint8_t>(pick(16));
    std::vector<std::uint8_t> expected = referenceFill(pixelsOf(page), x, y, paint, border);
    page.floodFill(x, y, paint, border);
    ASSERT_EQ(pixelsOf(page), expected) << "round " << round;
  }
}

// Boxes only: regions whose rows run on with the same ends for long stretches
// and then split, join or meet rows filled before, from any side.
TEST(FloodFill, PaintsExactlyTheRegionOfOverlappingBoxes) {
  std::mt19937 random(1989);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  for (int round = 0; round < 200; ++round) {
    GraphicsPage page;
    page.open();
    const std::uint8_t border = static_cast<std::uint8_t>(1 + pick(15));
    page.setColor(border);
    for (int box = 0; box < 12; ++box) page.drawBox(pick(640), pick(480), pick(640), pick(480));
    if (pick(2)) page.floodFill(pick(640), pick(480), pick(16), border);
    const int x = pick(GraphicsPage::width), y = pick(GraphicsPage::height);
    const std::uint8_t paint = pick(4) == 0 ? border : static_cast<std::uint8_t>(pick(16));
    std::vector<std::uint8_t> expected = referenceFill(pixelsOf(page), x, y, paint, border);
    page.floodFill(x, y, paint, border);
    ASSERT_EQ(pixelsOf(page), expected) << "round " << round;
  }
}

}  // namespace
}  // namespace kelvoran
