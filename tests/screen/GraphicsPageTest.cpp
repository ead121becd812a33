// The graphics page's palette, its opening and closing, and its drawing
// verbs pixel by pixel.
#include "screen/GraphicsPage.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "platform/scripted/ScriptedDevice.h"
#include "screen/Font.h"
#include "screen/LineEditor.h"
#include "screen/Screens.h"
#include "tests/support/PagePixels.h"
#include "tests/support/Printers.h"

namespace kelvoran {
namespace {

using PointSet = std::set<std::pair<int, int>>;

// An open page with a few helpers to look at its pixels.
class PageTest : public ::testing::Test {
 protected:
  void SetUp() override { page.open(); }

  // Every pixel that is not colour 0, as (x, y).
  PointSet inked() const {
    PointSet out;
    for (int y = 0; y < GraphicsPage::height; ++y)
      for (int x = 0; x < GraphicsPage::width; ++x)
        if (page.pixel(x, y) != 0) out.insert({x, y});
    return out;
  }

  // Pixels of one colour inside a rectangle, corners included.
  int countColor(int color, int x1, int y1, int x2, int y2) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += page.pixel(x, y) == color;
    return n;
  }

  GraphicsPage page;
};

TEST(PaletteTest, IsTheStandardSixteenColoursAtFourLevels) {
  // 6-bit levels per channel; 0, 21, 42, 63 show as 0x00, 0x55, 0xAA, 0xFF.
  const int levels[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                             {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                             {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                             {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  auto eightBit = [](int level) { return level / 21 * 0x55; };
  for (int c = 0; c < 16; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(standardPalette[c].r, eightBit(levels[c][0]));
    EXPECT_EQ(standardPalette[c].g, eightBit(levels[c][1]));
    EXPECT_EQ(standardPalette[c].b, eightBit(levels[c][2]));
  }
}

TEST(PageLifecycleTest, OpenAfterAnEarlierPassStartsBlack) {
  Screens screens;
  screens.page.open();
  screens.page.setColor(1);
  screens.page.drawBox(10, 10, 600, 400);
  screens.page.floodFill(20, 20, 14, 1);
  screens.page.moveCursor(30, 5);
  screens.showTextScreen();  // the main menu comes back
  EXPECT_FALSE(screens.pageShown());

  screens.page.open();
  EXPECT_EQ(pixelsOf(screens.page), Pixels(GraphicsPage::width * GraphicsPage::height, 0));
  EXPECT_EQ(screens.page.color(), 15);
  EXPECT_EQ(screens.page.cursorRow(), 1);
  EXPECT_EQ(screens.page.cursorColumn(), 1);
}

TEST_F(PageTest, OpenWhileShownChangesNothing) {
  page.setColor(4);
  page.drawLine(0, 0, 639, 479);
  page.moveCursor(12, 34);
  const Pixels before = pixelsOf(page);
  page.open();
  EXPECT_EQ(pixelsOf(page), before);
  EXPECT_EQ(page.color(), 4);
  EXPECT_EQ(page.cursorRow(), 12);
  EXPECT_EQ(page.cursorColumn(), 34);
}

TEST_F(PageTest, EveryChangeBumpsTheRevision) {
  const std::vector<std::function<void()>> changes = {
      [&] { page.drawLine(1, 1, 5, 5); },
      [&] { page.drawBox(1, 1, 5, 5); },
      [&] { page.floodFill(4, 2, 2, 15); },
      [&] { page.drawCircle(50, 50, 3.0); },
      [&] { page.plot(7, 7); },
      [&] { page.drawPenPath("R5"); },
      [&] { page.printText("A", false); },
      [&] { page.showInputCursor(false); },
      [&] { page.hideInputCursor(); },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(i);
    const auto before = page.revision();
    changes[i]();
    EXPECT_GT(page.revision(), before);
  }
}

TEST_F(PageTest, LinesIncludeBothEndsAndStepOnePixelAtATime) {
  struct Case {
    int x1, y1, x2, y2;
  };
  for (const Case& c : {Case{10, 10, 10, 10}, Case{10, 20, 300, 20}, Case{300, 40, 10, 40},
                        Case{50, 400, 50, 100}, Case{100, 100, 140, 140}, Case{100, 300, 400, 310},
                        Case{400, 310, 100, 300}, Case{200, 50, 213, 450}, Case{600, 5, 3, 470}}) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
    page.close();
    page.open();
    page.setColor(9);
    page.drawLine(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(page.pen(), (Point{c.x2, c.y2}));
    EXPECT_EQ(page.pixel(c.x1, c.y1), 9);
    EXPECT_EQ(page.pixel(c.x2, c.y2), 9);
    const PointSet drawn = inked();
    const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
    EXPECT_EQ(static_cast<int>(drawn.size()), steps + 1);
    // One pixel per step along the longer axis, each within half a pixel of
    // the ideal line.
    for (auto [x, y] : drawn) {
      const double cross = std::abs(static_cast<double>(c.x2 - c.x1) * (y - c.y1) -
                                    static_cast<double>(c.y2 - c.y1) * (x - c.x1));
      EXPECT_LE(cross / std::max(1, steps), 0.5 + 1e-9) << x << "," << y;
    }
  }
}

TEST_F(PageTest, BoxIsItsOutlineWithCornersAndLeavesTheInside) {
  page.setColor(14);
  page.drawBox(300, 200, 100, 50);  // corners given in any order
  EXPECT_EQ(page.pen(), (Point{100, 50}));
  EXPECT_EQ(countColor(14, 100, 50, 300, 200), 2 * 201 + 2 * 149);
  for (auto [x, y] : {std::pair{100, 50}, {300, 50}, {100, 200}, {300, 200}}) {
    EXPECT_EQ(page.pixel(x, y), 14);
  }
  EXPECT_EQ(countColor(0, 101, 51, 299, 199), 199 * 149);
  EXPECT_EQ(inked().size(), 2u * 201 + 2 * 149);
}

TEST_F(PageTest, PlotSetsOnePixelAndThePen) {
  page.setColor(3);
  page.plot(639, 479);
  EXPECT_EQ(page.pixel(639, 479), 3);
  EXPECT_EQ(page.pen(), (Point{639, 479}));
  EXPECT_EQ(inked().size(), 1u);
}

TEST_F(PageTest, SmallCirclesAreRingsWithoutTheirCentre) {
  struct Case {
    double radius;
    PointSet offsets;
  };
  const Case cases[] = {
      {2.0,
       {{0, 2},
        {0, -2},
        {2, 0},
        {-2, 0},
        {1, 2},
        {-1, 2},
        {1, -2},
        {-1, -2},
        {2, 1},
        {-2, 1},
        {2, -1},
        {-2, -1}}},
      {3.0,
       {{0, 3},
        {0, -3},
        {3, 0},
        {-3, 0},
        {1, 3},
        {-1, 3},
        {1, -3},
        {-1, -3},
        {3, 1},
        {-3, 1},
        {3, -1},
        {-3, -1},
        {2, 2},
        {-2, 2},
        {2, -2},
        {-2, -2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    page.close();
    page.open();
    page.setColor(15);
    page.drawCircle(320, 240, c.radius);
    EXPECT_EQ(page.pen(), (Point{320, 240}));
    EXPECT_EQ(page.pixel(320, 240), 0);
    PointSet offsets;
    for (auto [x, y] : inked()) offsets.insert({x - 320, y - 240});
    EXPECT_EQ(offsets, c.offsets);
  }
}

TEST_F(PageTest, LargeCircleStaysOnItsRadius) {
  page.drawCircle(320, 240, 100.0);
  const PointSet ring = inked();
  EXPECT_GT(ring.size(), 500u);
  for (auto [x, y] : ring) {
    EXPECT_NEAR(std::hypot(x - 320, y - 240), 100.0, 0.75) << x << "," << y;
  }
}

// A shape drawn across the edge of the page shows exactly the part of it that
// the same shape drawn in the middle shows there; wholly outside, nothing.
TEST_F(PageTest, ShapesAreClippedToThePage) {
  using Draw = std::function<void(GraphicsPage&, int dx, int dy)>;
  const std::vector<std::pair<const char*, Draw>> shapes = {
      {"line",
       [](GraphicsPage& p, int dx, int dy) { p.drawLine(dx - 60, dy - 25, dx + 70, dy + 33); }},
      {"steep line",
       [](GraphicsPage& p, int dx, int dy) { p.drawLine(dx + 9, dy - 80, dx - 4, dy + 90); }},
      {"box",
       [](GraphicsPage& p, int dx, int dy) { p.drawBox(dx - 50, dy - 40, dx + 30, dy + 20); }},
      {"circle", [](GraphicsPage& p, int dx, int dy) { p.drawCircle(dx, dy, 45.0); }},
      {"pen path",
       [](GraphicsPage& p, int dx, int dy) {
         p.plot(dx - 40, dy);
         p.drawPenPath("E30 R40 F30 G30 L40 H30");
       }},
  };
  // Centres that put the shape across each edge and corner, and off the page.
  const std::pair<int, int> centres[] = {{0, 240},   {639, 240},  {320, 0},   {320, 479},  {5, 3},
                                         {636, 477}, {-200, 240}, {320, 700}, {1000, -900}};
  for (const auto& [name, draw] : shapes) {
    GraphicsPage middle;
    middle.open();
    draw(middle, 320, 240);
    for (auto [cx, cy] : centres) {
      SCOPED_TRACE(testing::Message() << name << " at " << cx << "," << cy);
      GraphicsPage edge;
      edge.open();
      draw(edge, cx, cy);
      int mismatches = 0;
      for (int y = 0; y < GraphicsPage::height; ++y) {
        for (int x = 0; x < GraphicsPage::width; ++x) {
          const int mx = x - cx + 320, my = y - cy + 240;
          const bool onMiddle = mx >= 0 && mx < GraphicsPage::width && my >= 0 &&
                                my < GraphicsPage::height && middle.pixel(mx, my) != 0;
          mismatches += onMiddle != (edge.pixel(x, y) != 0);
        }
      }
      EXPECT_EQ(mismatches, 0);
    }
  }
}

TEST_F(PageTest, ExtremeCoordinatesAreSafe) {
  page.drawLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX);  // through (0, 0) on the diagonal
  EXPECT_EQ(countColor(15, 0, 0, 479, 479), 480);
  page.drawLine(INT_MIN, 10, INT_MAX, 10);
  EXPECT_EQ(countColor(15, 0, 10, 639, 10), 640);
  page.drawBox(INT_MIN, INT_MIN, INT_MAX, INT_MAX);  // wholly around the page
  page.drawCircle(INT_MAX, INT_MIN, 1e300);
  page.drawCircle(0, 0, std::nan(""));
  page.drawCircle(0, 0, -5.0);
  page.floodFill(INT_MIN, INT_MAX, 3, 15);
  EXPECT_EQ(page.pen(), (Point{INT_MIN, INT_MAX}));
  EXPECT_EQ(inked().size(), 480u + 640 - 1);
}

TEST_F(PageTest, FillRepaintsExactlyTheInsideOfAnOutline) {
  page.setColor(15);
  page.drawBox(100, 100, 300, 200);
  page.floodFill(150, 150, 1, 15);  // an earlier blue fill
  page.setColor(4);
  page.drawLine(120, 110, 280, 190);  // and a drawing of another colour inside
  page.setColor(15);
  page.drawBox(400, 100, 500, 200);  // a second outline that must stay unfilled
  const Pixels before = pixelsOf(page);

  page.floodFill(200, 150, 14, 15);
  EXPECT_EQ(page.pen(), (Point{200, 150}));
  for (int y = 0; y < GraphicsPage::height; ++y) {
    for (int x = 0; x < GraphicsPage::width; ++x) {
      const bool inside = x > 100 && x < 300 && y > 100 && y < 200;
      const std::uint8_t expected = inside ? 14 : before[y * GraphicsPage::width + x];
      ASSERT_EQ(page.pixel(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(PageTest, FillStartedOnTheBorderColourChangesNothing) {
  page.drawBox(100, 100, 300, 200);
  const Pixels before = pixelsOf(page);
  page.floodFill(100, 150, 2, 15);
  EXPECT_EQ(pixelsOf(page), before);
  EXPECT_EQ(page.pen(), (Point{100, 150}));
}

TEST_F(PageTest, FillCoversAnyRegionWithoutRecursion) {
  // The whole empty page is one region: a recursive fill would go 307200 deep.
  page.floodFill(320, 240, 2, 15);
  EXPECT_EQ(countColor(2, 0, 0, 639, 479), GraphicsPage::width * GraphicsPage::height);

  // A serpentine corridor through every other column, open alternately at the
  // bottom and the top, is still one region.
  page.close();
  page.open();
  for (int x = 1; x < GraphicsPage::width; x += 2) {
    if (x % 4 == 1)
      page.drawLine(x, 0, x, GraphicsPage::height - 2);
    else
      page.drawLine(x, 1, x, GraphicsPage::height - 1);
  }
  const int walls = static_cast<int>(inked().size());
  page.floodFill(0, 0, 6, 15);
  EXPECT_EQ(countColor(6, 0, 0, 639, 479), GraphicsPage::width * GraphicsPage::height - walls);
}

TEST_F(PageTest, FillStopsAtThePageEdge) {
  page.drawBox(600, 400, 700, 500);  // only its top and left sides are on the page
  page.floodFill(620, 420, 5, 15);
  EXPECT_EQ(countColor(5, 601, 401, 639, 479), 39 * 79);
  EXPECT_EQ(countColor(5, 0, 0, 639, 479), 39 * 79);
}

TEST_F(PageTest, PrintedCharacterBlanksTheDrawingInItsCell) {
  page.setColor(1);
  page.drawBox(0, 0, 639, 479);
  page.floodFill(5, 5, 1, 15);  // everything blue
  page.setColor(14);
  page.moveCursor(3, 5);
  page.printText("A", false);

  const Glyph& a = glyph('A');
  for (int line = 0; line < 16; ++line) {
    for (int dot = 0; dot < 8; ++dot) {
      const bool ink = a[line] & (0x80 >> dot);
      EXPECT_EQ(page.pixel(32 + dot, 32 + line), ink ? 14 : 0) << dot << "," << line;
    }
  }
  // The neighbouring pixels keep the drawing.
  EXPECT_EQ(page.pixel(31, 40), 1);
  EXPECT_EQ(page.pixel(40, 40), 1);
  EXPECT_EQ(page.pixel(35, 31), 1);
  EXPECT_EQ(page.pixel(35, 48), 1);
  EXPECT_EQ(page.cursorColumn(), 6);
}

TEST_F(PageTest, LineEndOnTheLastWindowRowScrollsSixteenPixelRows) {
  for (int endRow : {29, 30}) {
    SCOPED_TRACE(endRow);
    page.close();
    page.open();
    for (int y = 0; y < GraphicsPage::height; ++y) {
      page.setColor(1 + y % 15);
      page.plot((y * 7) % GraphicsPage::width, y);  // a mark that tells each row apart
      page.drawLine(0, y, y % 64, y);
    }
    const Pixels before = pixelsOf(page);
    page.moveCursor(endRow, 1);
    page.printText("", true);

    EXPECT_EQ(page.cursorRow(), 29);
    EXPECT_EQ(page.cursorColumn(), 1);
    const auto row = [&](const Pixels& p, int y) {
      return Pixels(p.begin() + y * GraphicsPage::width, p.begin() + (y + 1) * GraphicsPage::width);
    };
    const Pixels after = pixelsOf(page);
    for (int y = 0; y < 448; ++y) ASSERT_EQ(row(after, y), row(before, y + 16)) << y;
    for (int y = 448; y < 464; ++y) ASSERT_EQ(row(after, y), Pixels(640, 0)) << y;
    for (int y = 464; y < 480; ++y) ASSERT_EQ(row(after, y), row(before, y)) << y;
  }
}

TEST_F(PageTest, LineEndAboveTheLastWindowRowDoesNotScroll) {
  page.drawLine(0, 100, 639, 100);
  const Pixels before = pixelsOf(page);
  page.moveCursor(28, 1);
  page.printText("", true);
  EXPECT_EQ(pixelsOf(page), before);
  EXPECT_EQ(page.cursorRow(), 29);
}

TEST_F(PageTest, InputCursorIsAnExclusiveOrToggle) {
  page.setColor(2);
  page.drawLine(0, 40, 639, 60);  // a drawing through the cell
  page.setColor(11);
  page.moveCursor(3, 10);
  page.printText("x", false);  // the cursor cell is the next one, x 80-87
  page.setColor(9);
  page.drawLine(80, 32, 87, 47);
  const Pixels before = pixelsOf(page);

  page.showInputCursor(false);
  for (int y = 0; y < GraphicsPage::height; ++y) {
    for (int x = 0; x < GraphicsPage::width; ++x) {
      const std::uint8_t was = before[y * GraphicsPage::width + x];
      const bool lowerHalf = x >= 80 && x < 88 && y >= 40 && y < 48;
      ASSERT_EQ(page.pixel(x, y), lowerHalf ? (was ^ 9) : was) << x << "," << y;
    }
  }
  // A display with a cursor of its own sees the page without this one, also
  // after the colour changed while it shows.
  page.setColor(4);
  Pixels without(before.size());
  page.pixelsWithoutCursor(without);
  EXPECT_EQ(without, before);
  page.setColor(9);
  page.hideInputCursor();
  EXPECT_EQ(pixelsOf(page), before);
  page.pixelsWithoutCursor(without);
  EXPECT_EQ(without, before);
}

TEST_F(PageTest, ReadingALineOnThePageLeavesOnlyTheEchoedText) {
  Screens screens;
  screens.page.open();
  screens.page.setColor(14);
  screens.page.moveCursor(30, 1);
  ScriptedDevice device(screens, typed("12\b3\n"));
  EXPECT_EQ(readLine(screens.page, device, "VALUE "), "13");

  GraphicsPage expected;
  expected.open();
  expected.setColor(14);
  expected.moveCursor(30, 1);
  expected.printText("VALUE 13", false);
  expected.printText("", true);
  EXPECT_EQ(pixelsOf(screens.page), pixelsOf(expected));
}

TEST_F(PageTest, ProgrammingErrorsAreHarmless) {
  page.setColor(99);
  EXPECT_GE(page.color(), 0);
  EXPECT_LE(page.color(), 15);
  page.putCell(0, 1, 'A');
  page.putCell(31, 1, 'A');
  page.putCell(1, 81, 'A');
  page.floodFill(10, 10, 200, -3);
  for (auto p : page.pixels()) ASSERT_LE(p, 15);
}

}  // namespace
}  // namespace kelvoran
