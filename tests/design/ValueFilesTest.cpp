// Reads the shipped standard value files back byte by byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "ports/StandardLibrary.h"
#include "tests/support/Printers.h"

namespace {

// The file's 8-byte records as little-endian doubles; fails on a partial record.
std::vector<double> readValueFile(const char* name) {
  std::filesystem::path path = std::filesystem::path(KELVORAN_BUNDLED_DRIVE_C) / "KELVORAN" / name;
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(bytes.size() % 8, 0u) << name;
  std::vector<double> values;
  for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) {
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | bytes[at + i];
    values.push_back(kelvoran::bitCast<double>(bits));
  }
  return values;
}

struct SeriesFile {
  const char* name;
  int perDecade;
};

void PrintTo(const SeriesFile& f, std::ostream* os) {
  *os << f.name;
}

class ShippedValueFile : public testing::TestWithParam<SeriesFile> {};

TEST_P(ShippedValueFile, HoldsZeroThenSevenDecadesThenTenMegohms) {
  const SeriesFile& f = GetParam();
  std::vector<double> values = readValueFile(f.name);
  ASSERT_EQ(values.size(), 1u + f.perDecade * 7u + 1u);
  EXPECT_EQ(values.front(), 0.0);
  EXPECT_EQ(values[1], 1.0);
  EXPECT_EQ(values.back(), 1e7);
  EXPECT_GT(values.back(), 525000.0);
  EXPECT_TRUE(std::adjacent_find(values.begin(), values.end(), std::greater_equal<>()) ==
              values.end())
      << f.name << " is not strictly ascending";
  // Every decade is the first one times its power of ten, each value the
  // double nearest its decimal text.
  for (int decade = 1; decade < 7; ++decade) {
    for (int i = 0; i < f.perDecade; ++i) {
      double first = values[1 + i];
      double scaled = std::strtod(
          (std::to_string(std::lround(first * 100)) + "e" + std::to_string(decade - 2)).c_str(),
          nullptr);
      EXPECT_EQ(values[1 + decade * f.perDecade + i], scaled) << f.name << " " << first;
    }
  }
  // The series spaces its values evenly on a log scale: each value is within
  // 5 % of 10^(i/n) (E24 keeps its older, irregular 2.7 to 4.7 and 8.2).
  for (int i = 0; i < f.perDecade; ++i) {
    double ideal = std::pow(10.0, static_cast<double>(i) / f.perDecade);
    EXPECT_NEAR(values[1 + i] / ideal, 1.0, 0.05) << f.name << " " << values[1 + i];
  }
}

INSTANTIATE_TEST_SUITE_P(Series, ShippedValueFile,
                         testing::Values(SeriesFile{"1RESARY.DAT", 96},
                                         SeriesFile{"5RESARY.DAT", 24},
                                         SeriesFile{"10RESARY.DAT", 12}),
                         [](const auto& info) { return kelvoran::caseName(info.param.name); });

TEST(ShippedValueFiles, HoldTheSeriesOfTheirTolerance) {
  std::vector<double> e96 = readValueFile("1RESARY.DAT");
  std::vector<double> e24 = readValueFile("5RESARY.DAT");
  std::vector<double> e12 = readValueFile("10RESARY.DAT");
  auto has = [](const std::vector<double>& v, double x) {
    return std::find(v.begin(), v.end(), x) != v.end();
  };
  // E96 is 10^(i/96) to three digits, without exception.
  for (int i = 0; i < 96; ++i) {
    double ideal = std::round(100 * std::pow(10.0, i / 96.0)) / 100;
    EXPECT_DOUBLE_EQ(e96[1 + i], ideal) << i;
  }
  // E12 is every other value of E24.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(e12[1 + i], e24[1 + 2 * i]) << i;
  // The values the worked designs meet, and the nearest double to 4.7.
  EXPECT_TRUE(has(e24, 47000) && has(e24, 51000) && has(e24, 300000));
  EXPECT_TRUE(has(e12, 47000) && !has(e12, 51000));
  EXPECT_TRUE(has(e96, 49900) && has(e96, 523000) && !has(e96, 47000));
  EXPECT_TRUE(has(e24, 4.7) && has(e12, 4.7));
  EXPECT_TRUE(has(e24, 2.7) && has(e24, 4.3) && has(e24, 8.2));  // the irregular E24 values
  EXPECT_TRUE(has(e96, 1e6) && has(e96, 9.76e6));
}

}  // namespace
