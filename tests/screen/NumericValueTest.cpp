// numericValue against hand-worked readings of typed text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "screen/TextFunctions.h"

namespace kelvoran {
namespace {

struct ValueCase {
  const char* text;
  double value;
};

TEST(NumericValue, ReadsTheNumberAtTheStart) {
  const ValueCase cases[] = {
      {"2", 2},
      {" 2.0 ", 2},
      {"+1", 1},
      {"3E0", 3},
      {".3D1", 3},
      {"1 2", 12},
      {"", 0},
      {"M", 0},
      {"abc", 0},
      {".", 0},
      {"-", 0},
      {"1E", 1},
      {"1e+", 1},
      {"1.2.3", 1.2},
      {"1 000", 1000},
      {" - 5", -5},
      {"5k", 5},
      {"-.5", -0.5},
      {"5.", 5},
      {"2.5e-3", 2.5e-3},
      {"1.5d2", 150},
      {"1 E 3", 1000},
      {"\t1\r\n2", 12},
      {"1E2E3", 100},
      {"1EX", 1},
      {"+-5", 0},
      {"E5", 0},
      {"0.1", 0.1},
      {"1000000", 1e6},
      {"12345678901234567890", 12345678901234567890.0},
      {"0.000000000000000000000000000001234", 1.234e-30},
      {"5%", 5},
  };
  for (const ValueCase& c : cases) EXPECT_EQ(numericValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumericValue, GivesTheNearestDouble) {
  // Halfway between two doubles, plus a tail that decides the rounding.
  EXPECT_EQ(numericValue("9007199254740993"), 9007199254740992.0);
  EXPECT_EQ(numericValue("9007199254740993.0000001"), 9007199254740994.0);
  EXPECT_EQ(numericValue("2.2250738585072014e-308"), 2.2250738585072014e-308);
}

TEST(NumericValue, HandlesExponentsBeyondTheDoubleRange) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(numericValue("1E400"), inf);
  EXPECT_EQ(numericValue("-1E400"), -inf);
  EXPECT_EQ(numericValue("1E-400"), 0);
  EXPECT_EQ(numericValue("1E99999999999999999999"), inf);
  EXPECT_EQ(numericValue("1E-99999999999999999999"), 0);
  EXPECT_EQ(numericValue("0E99999999999999999999"), 0);
  // Many digits after the point balance a large exponent.
  EXPECT_EQ(numericValue("0." + std::string(500, '0') + "1E501"), 1);
}

TEST(NumericValue, ReadsHexAndOctalWholeNumbers) {
  const ValueCase cases[] = {
      {"&H10", 16},      {"&hff", 255}, {"  &H 1F", 31},
      {"&HFFFF", 65535}, {"&H", 0},     {"&HG", 0},
      {"&O17", 15},      {"&o8", 0},    {"&17", 15},
      {"&18", 1},        {"&", 0},      {"&H7FFFFFFF", 2147483647},
      {"-&H10", 0},      {"&H1.5", 1},  {"&HFFFFFFFFFF", 1099511627775.0},
  };
  for (const ValueCase& c : cases) EXPECT_EQ(numericValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextFunctions, UpperCaseLeftPartRepeatChar) {
  EXPECT_EQ(upperCase("m"), "M");
  EXPECT_EQ(upperCase("abz AZ 1\x87"), "ABZ AZ 1\x87");
  EXPECT_EQ(leftPart("", 1), "");
  EXPECT_EQ(leftPart("mx", 1), "m");
  EXPECT_EQ(leftPart("ab", 5), "ab");
  EXPECT_EQ(repeatChar(3, 205), "\xCD\xCD\xCD");
  EXPECT_EQ(repeatChar(0, 'x'), "");
}

}  // namespace
}  // namespace kelvoran
