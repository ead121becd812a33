// The screen font's glyphs: the ones the screens draw with, read by shape.
#include "screen/Font.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kelvoran {
namespace {

bool isBlank(const Glyph& g) {
  for (auto row : g)
    if (row != 0) return false;
  return true;
}

// The runs of set pixels in one glyph row, as (first column, last column).
std::vector<std::pair<int, int>> runs(std::uint8_t row) {
  std::vector<std::pair<int, int>> out;
  for (int c = 0; c < 8; ++c) {
    if (!(row & (0x80 >> c))) continue;
    int end = c;
    while (end + 1 < 8 && (row & (0x80 >> (end + 1)))) ++end;
    out.push_back({c, end});
    c = end;
  }
  return out;
}

// What a glyph shows along one edge of its cell: a row byte for the top and
// bottom edges, a 16-bit column for the left and right edges.
unsigned top(std::uint8_t code) {
  return glyph(code)[0];
}
unsigned bottom(std::uint8_t code) {
  return glyph(code)[15];
}
unsigned column(std::uint8_t code, int c) {
  unsigned bits = 0;
  for (int row = 0; row < 16; ++row) bits = (bits << 1) | ((glyph(code)[row] >> (7 - c)) & 1);
  return bits;
}
unsigned left(std::uint8_t code) {
  return column(code, 0);
}
unsigned right(std::uint8_t code) {
  return column(code, 7);
}

TEST(FontTest, OhmSignIsAnArchOnTwoFeet) {
  const Glyph& ohm = glyph(234);
  ASSERT_FALSE(isBlank(ohm));
  EXPECT_NE(ohm, glyph('O'));
  EXPECT_NE(ohm, glyph('?'));
  int first = 0, last = 15;
  while (ohm[first] == 0) ++first;
  while (ohm[last] == 0) --last;
  EXPECT_GE(last - first, 7);  // a full-height capital
  // The arch closes at the top in one stroke; the bottom row is two feet,
  // one each side of the middle.
  EXPECT_EQ(runs(ohm[first]).size(), 1u);
  const auto feet = runs(ohm[last]);
  ASSERT_EQ(feet.size(), 2u);
  EXPECT_LT(feet[0].second, 4);
  EXPECT_GE(feet[1].first, 4);
  // The rows above the feet are open below the arch: two strokes, not a bar.
  EXPECT_EQ(runs(ohm[first + 2]).size(), 2u);
}

TEST(FontTest, BlockElementsFillTheirHalves) {
  for (int row = 0; row < 16; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(glyph(220)[row], row < 8 ? 0x00 : 0xFF);  // ▄
    EXPECT_EQ(glyph(223)[row], row < 8 ? 0xFF : 0x00);  // ▀
    EXPECT_EQ(glyph(219)[row], 0xFF);                   // █
    EXPECT_EQ(glyph(221)[row], 0xF0);                   // ▌
    EXPECT_EQ(glyph(222)[row], 0x0F);                   // ▐
  }
}

TEST(FontTest, BoxDrawingJoinsAtCellEdges) {
  const unsigned singleRow = top(179), doubleRow = top(186);          // │ ║
  const unsigned singleColumn = left(196), doubleColumn = left(205);  // ─ ═
  ASSERT_NE(singleRow, 0u);
  ASSERT_NE(doubleRow, 0u);
  ASSERT_NE(singleColumn, 0u);
  ASSERT_NE(doubleColumn, 0u);
  // Straight lines run through their cells unchanged.
  EXPECT_EQ(bottom(179), singleRow);
  EXPECT_EQ(bottom(186), doubleRow);
  EXPECT_EQ(right(196), singleColumn);
  EXPECT_EQ(right(205), doubleColumn);

  // Every box-drawing glyph meets each edge with nothing, a single line or a
  // double line, in the same place as the straight ones.
  const std::set<unsigned> rowEdges{0, singleRow, doubleRow};
  const std::set<unsigned> columnEdges{0, singleColumn, doubleColumn};
  for (int code = 179; code <= 218; ++code) {
    SCOPED_TRACE(code);
    const auto ch = static_cast<std::uint8_t>(code);
    EXPECT_TRUE(rowEdges.count(top(ch)));
    EXPECT_TRUE(rowEdges.count(bottom(ch)));
    EXPECT_TRUE(columnEdges.count(left(ch)));
    EXPECT_TRUE(columnEdges.count(right(ch)));
  }

  // The double frame the system prints: ╔═╗ over ║ ║ over ╚═╝.
  EXPECT_EQ(right(201), doubleColumn);
  EXPECT_EQ(left(187), doubleColumn);
  EXPECT_EQ(right(200), doubleColumn);
  EXPECT_EQ(left(188), doubleColumn);
  EXPECT_EQ(bottom(201), doubleRow);
  EXPECT_EQ(bottom(187), doubleRow);
  EXPECT_EQ(top(200), doubleRow);
  EXPECT_EQ(top(188), doubleRow);
  for (std::uint8_t corner : {201, 187}) EXPECT_EQ(top(corner), 0u);
  for (std::uint8_t corner : {200, 188}) EXPECT_EQ(bottom(corner), 0u);
  for (std::uint8_t corner : {201, 200}) EXPECT_EQ(left(corner), 0u);
  for (std::uint8_t corner : {187, 188}) EXPECT_EQ(right(corner), 0u);
}

TEST(FontTest, DigitsAndLettersAreDistinctAndNonBlank) {
  std::set<Glyph> seen;
  for (const char* set :
       {"0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz"}) {
    for (const char* p = set; *p; ++p) {
      SCOPED_TRACE(*p);
      const Glyph& g = glyph(static_cast<std::uint8_t>(*p));
      EXPECT_FALSE(isBlank(g));
      EXPECT_TRUE(seen.insert(g).second);
    }
  }
  for (const char* p = ".=-:"; *p; ++p) EXPECT_FALSE(isBlank(glyph(static_cast<std::uint8_t>(*p))));
}

TEST(FontTest, NullBlankAndNonBreakingSpaceAreBlank) {
  for (std::uint8_t code : {0, 32, 255}) EXPECT_TRUE(isBlank(glyph(code))) << int(code);
}

}  // namespace
}  // namespace kelvoran
