// Pen paths: each move, its count and its drawing, on the page.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "screen/GraphicsPage.h"
#include "tests/support/PagePixels.h"
#include "tests/support/Printers.h"

namespace kelvoran {
namespace {

int inkCount(const GraphicsPage& page) {
  int n = 0;
  for (auto p : page.pixels()) n += p != 0;
  return n;
}

struct PenCase {
  Point start;
  std::string path;
  Point end;
  int pixels;  // pixels drawn, the start included
};

void PrintTo(const PenCase& c, std::ostream* os) {
  *os << "\"" << c.path << "\" from ";
  PrintTo(c.start, os);
}

std::string penCaseName(const ::testing::TestParamInfo<PenCase>& info) {
  const PenCase& c = info.param;
  return distinctName<PenCase>(caseName(c.path) + "_from_" + caseName(c.start.x) + "_" +
                               caseName(c.start.y));
}

class PenPathCases : public ::testing::TestWithParam<PenCase> {};

TEST_P(PenPathCases, MovesThePenAndDrawsTheLine) {
  const PenCase& c = GetParam();
  GraphicsPage page;
  page.open();
  page.plot(c.start.x, c.start.y);
  page.drawPenPath(c.path);
  EXPECT_EQ(page.pen(), c.end);
  EXPECT_EQ(inkCount(page), c.pixels);
  if (c.end.x >= 0 && c.end.x < 640 && c.end.y >= 0 && c.end.y < 480) {
    EXPECT_EQ(page.pixel(c.end.x, c.end.y), 15);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Letters, PenPathCases,
    ::testing::Values(
        PenCase{{65, 280}, "D140", {65, 420}, 141}, PenCase{{390, 197}, "R100", {490, 197}, 101},
        PenCase{{440, 198}, "U131", {440, 67}, 132}, PenCase{{300, 300}, "L20", {280, 300}, 21},
        PenCase{{300, 300}, "E10", {310, 290}, 11}, PenCase{{300, 300}, "F10", {310, 310}, 11},
        PenCase{{300, 300}, "G10", {290, 310}, 11}, PenCase{{300, 300}, "H10", {290, 290}, 11},
        // A letter without digits counts 1; blanks and tabs are skipped.
        PenCase{{300, 300}, "R", {301, 300}, 2}, PenCase{{300, 300}, " R5\tD2  L ", {304, 302}, 9},
        PenCase{{300, 300}, "R0", {300, 300}, 1}, PenCase{{300, 300}, "", {300, 300}, 1},
        // Clipped: partly and wholly outside the page.
        PenCase{{630, 10}, "R100", {730, 10}, 10}, PenCase{{630, 10}, "R100L100", {630, 10}, 10},
        PenCase{{5, 5}, "H20", {-15, -15}, 6}, PenCase{{-50, -50}, "R20D10", {-30, -40}, 0},
        // Counts past the range of the pen stop at its edge on the
        // move's own direction; nothing overflows.
        PenCase{{600, 5}, "R99999999999999999999999", {INT_MAX, 5}, 40},
        PenCase{{600, 5}, "R99999999999999999999999L10", {INT_MAX - 10, 5}, 40},
        PenCase{{5, 470}, "E99999999999", {INT_MAX, 470 - (INT_MAX - 5)}, 471}),
    penCaseName);

TEST(PenPathTest, SixteenPathsFromOneStartEndTwentyRowsBelowEachOther) {
  const std::vector<std::string> paths = {"F5", "G10", "F10", "G10", "F10", "G10", "F5", "D20",
                                          "F5", "G10", "F10", "G10", "F10", "G10", "F5", "D20"};
  GraphicsPage split;
  split.open();
  split.plot(425, 177);
  split.drawPenPath(paths[0]);
  EXPECT_EQ(split.pen(), (Point{430, 182}));
  split.drawPenPath(paths[1]);
  EXPECT_EQ(split.pen(), (Point{420, 192}));
  for (std::size_t i = 2; i < paths.size(); ++i) split.drawPenPath(paths[i]);
  EXPECT_EQ(split.pen(), (Point{425, 337}));

  // The same moves in one text draw exactly the same.
  std::string joined;
  for (const auto& p : paths) joined += p;
  GraphicsPage whole;
  whole.open();
  whole.plot(425, 177);
  whole.drawPenPath(joined);
  EXPECT_EQ(whole.pen(), split.pen());
  EXPECT_EQ(pixelsOf(whole), pixelsOf(split));
}

TEST(PenPathTest, PathAfterALineStartsAtItsSecondPoint) {
  GraphicsPage page;
  page.open();
  page.setColor(14);
  page.drawLine(10, 10, 20, 10);
  page.drawPenPath("D5");
  EXPECT_EQ(page.pen(), (Point{20, 15}));
  for (int y = 10; y <= 15; ++y) EXPECT_EQ(page.pixel(20, y), 14);
  EXPECT_EQ(inkCount(page), 11 + 5);
}

TEST(PenPathTest, CharactersOutsideTheLanguageAreIgnored) {
  GraphicsPage clean;
  clean.open();
  clean.plot(100, 100);
  clean.drawPenPath("R5D5");

  for (const char* odd : {"R5?D5", "R5X9D5", "R5 r7 D5", "R5\nD5", "7R5D5"}) {
    SCOPED_TRACE(odd);
    GraphicsPage page;
    page.open();
    page.plot(100, 100);
    page.drawPenPath(odd);
    EXPECT_EQ(page.pen(), clean.pen());
    EXPECT_EQ(pixelsOf(page), pixelsOf(clean));
  }
}

}  // namespace
}  // namespace kelvoran
