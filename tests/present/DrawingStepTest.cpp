// The steps keep their strokes in the page's sketch as they draw: each move of
// a pen path a line, the rows of a part its lines, rings with their radius;
// the pixels are those of the steps drawn on their own.
#include <gtest/gtest.h>

#include <algorithm>

#include "present/DrawingStep.h"

namespace kelvoran {
namespace {

using enum DrawingOperation;

constexpr DrawingStep steps[] = {
    {open},                              // 1
    {setColor, {14}},                    // 2
    {drawBox, {10, 20, 30, 40}},         // 3
    {plot, {100, 100}},                  // 4
    {drawPenPath, {}, 0, "R10 D5X7E3"},  // 5  three moves, X and its digits skipped
    {drawLine, {200, 10, 210, 10}},      // 6  a part's rows
    {drawPenPath, {}, 0, "G4"},          // 7
    {drawCircle, {50, 60}, 2.6},         // 8
    {drawLine, {0, 300, 20, 300}},       // 9
    {print, {5, 5}, 0, "R1"},            // 10
};
constexpr SchematicPart parts[] = {{SketchPart::Kind::ground, 6, 7}};

SketchLine line(int x1, int y1, int x2, int y2) {
  return {{x1, y1}, {x2, y2}, 14};
}

TEST(DrawingSteps, KeepTheirStrokesInThePagesSketch) {
  GraphicsPage page;
  replaySteps(page, steps, parts);
  const PageSketch& sketch = page.sketch();
  const std::vector<SketchLine> lines = {line(10, 20, 30, 20),     line(30, 20, 30, 40),
                                         line(30, 40, 10, 40),     line(10, 40, 10, 20),
                                         line(100, 100, 110, 100), line(110, 100, 110, 105),
                                         line(110, 105, 113, 102), line(0, 300, 20, 300)};
  EXPECT_EQ(sketch.lines, lines);
  ASSERT_EQ(sketch.parts.size(), 1u);
  EXPECT_EQ(sketch.parts[0].kind, SketchPart::Kind::ground);
  EXPECT_EQ(sketch.parts[0].lines,
            (std::vector<SketchLine>{line(200, 10, 210, 10), line(210, 10, 206, 14)}));
  ASSERT_EQ(sketch.rings.size(), 1u);
  EXPECT_EQ(sketch.rings[0].centre, (SketchPoint{50, 60}));
  EXPECT_EQ(sketch.rings[0].radius, 3);
}

TEST(DrawingSteps, DrawThePixelsOfTheVerbsCalledDirectly) {
  GraphicsPage replayed;
  replaySteps(replayed, steps, parts);
  GraphicsPage direct;
  direct.open();
  direct.setColor(14);
  direct.drawBox(10, 20, 30, 40);
  direct.plot(100, 100);
  direct.drawPenPath("R10 D5X7E3");
  direct.drawLine(200, 10, 210, 10);
  direct.drawPenPath("G4");
  direct.drawCircle(50, 60, 2.6);
  direct.drawLine(0, 300, 20, 300);
  direct.moveCursor(5, 5);
  direct.printText("R1", true);
  EXPECT_TRUE(
      std::equal(replayed.pixels().begin(), replayed.pixels().end(), direct.pixels().begin()));
  EXPECT_EQ(replayed.pen(), direct.pen());
}

TEST(DrawingSteps, OpeningThePageAgainStartsAFreshSketch) {
  GraphicsPage page;
  replaySteps(page, steps, parts);
  page.close();
  constexpr DrawingStep again[] = {{open}, {drawLine, {1, 2, 3, 2}}};
  replaySteps(page, again);
  EXPECT_EQ(page.sketch().lines, (std::vector<SketchLine>{{{1, 2}, {3, 2}, 15}}));
  EXPECT_TRUE(page.sketch().parts.empty());
  EXPECT_TRUE(page.sketch().rings.empty());
}

}  // namespace
}  // namespace kelvoran
