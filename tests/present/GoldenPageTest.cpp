// Each schematic compared pixel for pixel with its reviewed picture in
// tests/present/data. To make the pictures anew after a deliberate change of
// a drawing (and then look at them before committing):
//
//   KELVORAN_WRITE_GOLDEN=1 build-<name>/tests/present_tests --gtest_filter='Golden*'
//
// On a mismatch the test writes the page it got as <picture>.actual.png into
// the directory it runs in (the build's tests directory under ctest).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/image/Image.h"
#include "tests/support/PageRun.h"

namespace kelvoran::testing {
namespace {

struct GoldenCase {
  const char* picture;
  double selection;
};

void PrintTo(const GoldenCase& c, std::ostream* os) {
  *os << c.picture;
}

class GoldenSchematic : public ::testing::TestWithParam<GoldenCase> {};

INSTANTIATE_TEST_SUITE_P(Golden, GoldenSchematic,
                         ::testing::Values(GoldenCase{"inverting", 1},
                                           GoldenCase{"noninverting", 2}),
                         [](const auto& info) { return std::string(info.param.picture); });

TEST_P(GoldenSchematic, PageMatchesTheReviewedPicture) {
  PageRun run(plainDesign(GetParam().selection));
  run.drawSchematic();
  const Image actual = renderPage(run.page());
  const std::string golden =
      std::string(KELVORAN_SOURCE_DIR) + "/tests/present/data/" + GetParam().picture + ".png";

  if (std::getenv("KELVORAN_WRITE_GOLDEN")) {
    ASSERT_TRUE(writePng(actual, golden)) << golden;
  }

  const std::optional<Image> expected = readPng(golden);
  ASSERT_TRUE(expected) << "cannot read " << golden;
  const std::size_t differing = differingPixels(*expected, actual);
  if (differing != 0) writePng(actual, std::string(GetParam().picture) + ".actual.png");
  EXPECT_EQ(differing, 0u) << GetParam().picture << ".actual.png shows the page drawn now";
}

}  // namespace
}  // namespace kelvoran::testing
