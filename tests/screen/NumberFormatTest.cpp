// The common number format against hand-worked prints of singles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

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

// Seven significant digits and the exponent of the first.
struct Rounded {
  std::string digits;
  int exponent = 0;
  friend bool operator==(const Rounded&, const Rounded&) = default;
};

std::ostream& operator<<(std::ostream& out, const Rounded& r) {
  return out << r.digits << "e" << r.exponent;
}

// The exact value rounded half up to 7 digits, from the C library's printf,
// which prints the exact decimal expansion of a double.
Rounded exactlyRounded(float value) {
  char text[160];
  std::snprintf(text, sizeof text, "%.119e", std::fabs(static_cast<double>(value)));
  std::string all(1, text[0]);
  const char* p = text + 2;
  for (; *p != 'e'; ++p) all += *p;
  Rounded r{all.substr(0, 7), std::atoi(p + 1)};
  if (all[7] >= '5') {
    int i = 6;
    while (i >= 0 && r.digits[i] == '9') r.digits[i--] = '0';
    if (i >= 0) {
      ++r.digits[i];
    } else {
      r.digits = "1" + r.digits.substr(0, 6);
      ++r.exponent;
    }
  }
  while (r.digits.size() > 1 && r.digits.back() == '0') r.digits.pop_back();
  return r;
}

// The digits and exponent a printed number shows, in either form.
Rounded shown(const std::string& printed) {
  std::string text = printed.substr(1, printed.size() - 2);  // sign and trailing blank
  Rounded r;
  if (auto e = text.find('E'); e != std::string::npos) {
    r.exponent = std::atoi(text.c_str() + e + 1);
    text.erase(e);
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
    r.digits = text;
  } else {
    auto point = text.find('.');
    int before = static_cast<int>(point == std::string::npos ? text.size() : point);
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
    auto first = text.find_first_not_of('0');
    r.digits = text.substr(first);
    r.exponent = before - 1 - static_cast<int>(first);
  }
  while (r.digits.size() > 1 && r.digits.back() == '0') r.digits.pop_back();
  return r;
}

// Random singles of every magnitude: the seven digits printed are always the
// exact value rounded half up, however the digits were found.
TEST(NumberFormat, PrintsTheExactValueRoundedHalfUpForRandomSingles) {
  std::mt19937 random(1983);
  for (int i = 0; i < 200000; ++i) {
    std::uint32_t bits = random();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value) || value == 0) continue;
    ASSERT_EQ(shown(formatNumber(value)), exactlyRounded(value)) << formatNumber(value);
  }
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

namespace kelvoran {
namespace {

TEST(ShortestDecimal, IsTheDecimalAUserReadsForTheSingle) {
  const struct {
    float single;
    double decimal;
  } cases[] = {
      {10.8f, 10.8}, {5.4f, 5.4},   {0.488f, 0.488}, {24900, 24900},
      {0.1f, 0.1},   {-2.5f, -2.5}, {1e-7f, 1e-7},   {3.4028235e38f, 3.4028235e38},
      {1e-45f, 1e-45}, {0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(shortestDecimal(c.single), c.decimal) << c.single;
  EXPECT_TRUE(std::isinf(shortestDecimal(INFINITY)));
  EXPECT_TRUE(std::isnan(shortestDecimal(NAN)));
}

TEST(ShortestDecimal, ReadsBackAsTheSingleForRandomSingles) {
  std::mt19937 random(24601);
  for (int i = 0; i < 20000; ++i) {
    const auto bits = static_cast<std::uint32_t>(random());
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    const double decimal = shortestDecimal(value);
    ASSERT_EQ(static_cast<float>(decimal), value) << bits;
  }
}

}  // namespace
}  // namespace kelvoran
