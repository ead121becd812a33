#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "screen/NumberFormat.h"

namespace kelvoran {
namespace {

struct FormatCase {
  float value;
  const char* text;
};

TEST(NumberFormat, PrintsTheCommonFormat) {
  const FormatCase cases[] = {
      {0.0f, " 0 "},
      {-0.0f, " 0 "},
      {42.0f, " 42 "},
      {-3.5f, "-3.5 "},
      {0.5f, " .5 "},
      {0.05f, " .05 "},
      {1.0f / 3.0f, " .3333333 "},
      {2.0f / 3.0f, " .6666667 "},
      {2000000.0f, " 2000000 "},
      {1234567.8f, " 1234568 "},
      {9999999.0f, " 9999999 "},
      {12345678.0f, " 1.234568E+07 "},
      {20000000.0f, " 2E+07 "},
      {112000000.0f, " 1.12E+08 "},
      {0.0001f, " .0001 "},  // the single is .0000999999974...
      {0.0000001f, " .0000001 "},
      {0.00000015f, " 1.5E-07 "},
      {0.00012345f, " 1.2345E-04 "},
      {-0.00012345f, "-1.2345E-04 "},
      {1e38f, " 1E+38 "},
      {FLT_MAX, " 3.402823E+38 "},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45 "},
      {40e-6f, " .00004 "},
      {1000.0f, " 1000 "},
      {10.0f, " 10 "},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
}

TEST(NumberFormat, RoundsHalfUpOnTheExactDigits) {
  const FormatCase cases[] = {
      {1234566.5f, " 1234567 "},  // half-even would give 1234566
      {1234567.5f, " 1234568 "},
      {100.03125f, " 100.0313 "},   // exactly halfway
      {1e11f, " 1E+11 "},           // 99999997952: the carry runs through every digit
      {0.01f, " .01 "},             // .00999999977...
      {0.99999994f, " .9999999 "},  // .99999994039...: the first dropped digit is 4
      {-2.5f, "-2.5 "},
      {8388607.5f, " 8388608 "},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
}

TEST(NumberFormat, PrintsInfinitiesAndNanAsWords) {
  EXPECT_EQ(formatNumber(std::numeric_limits<float>::infinity()), " INF ");
  EXPECT_EQ(formatNumber(-std::numeric_limits<float>::infinity()), "-INF ");
  EXPECT_EQ(formatNumber(std::numeric_limits<float>::quiet_NaN()), " NAN ");
}

TEST(ToSingle, RoundsToTheNearestSingle) {
  EXPECT_EQ(toSingle(0.1), 0.1f);
  EXPECT_EQ(toSingle(-1e-50), -0.0f);
  EXPECT_TRUE(std::signbit(toSingle(-1e-50)));
  EXPECT_EQ(toSingle(1e-45), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(toSingle(static_cast<double>(FLT_MAX)), FLT_MAX);
}

TEST(ToSingle, OverflowsLikeIeeeRounding) {
  const float inf = std::numeric_limits<float>::infinity();
  const double halfway = 0x1.ffffffp127;  // between FLT_MAX and 2^128
  EXPECT_EQ(toSingle(std::nextafter(halfway, 0.0)), FLT_MAX);
  EXPECT_EQ(toSingle(-std::nextafter(halfway, 0.0)), -FLT_MAX);
  EXPECT_EQ(toSingle(halfway), inf);
  EXPECT_EQ(toSingle(1e39), inf);
  EXPECT_EQ(toSingle(-1e300), -inf);
  EXPECT_EQ(toSingle(std::numeric_limits<double>::infinity()), inf);
  EXPECT_TRUE(std::isnan(toSingle(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
}  // namespace kelvoran
