// Each trigger type's schematic compared pixel for pixel with its reviewed
// picture in tests/present/data, named by the type (a type without one
// fails). To make the pictures anew after a deliberate change of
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
#include "tests/support/TriggerKindCases.h"

namespace kelvoran::testing {
namespace {

class GoldenSchematic : public ::testing::TestWithParam<const TriggerKind*> {};

INSTANTIATE_TEST_SUITE_P(Golden, GoldenSchematic, ::testing::ValuesIn(everyTriggerKind()),
                         triggerKindCaseName);

TEST_P(GoldenSchematic, PageMatchesTheReviewedPicture) {
  const std::string picture(GetParam()->name);
  PageRun run(plainDesign(GetParam()->menuChoice));
  run.drawSchematic();
  const Image actual = renderPage(run.page());
  const std::string golden =
      std::string(KELVORAN_SOURCE_DIR) + "/tests/present/data/" + picture + ".png";

  if (std::getenv("KELVORAN_WRITE_GOLDEN")) {
    ASSERT_TRUE(writePng(actual, golden)) << golden;
  }

  const std::optional<Image> expected = readPng(golden);
  ASSERT_TRUE(expected) << "cannot read " << golden << ": every trigger type has its picture";
  const std::size_t differing = differingPixels(*expected, actual);
  if (differing != 0) writePng(actual, picture + ".actual.png");
  EXPECT_EQ(differing, 0u) << picture << ".actual.png shows the page drawn now";
}

}  // namespace
}  // namespace kelvoran::testing
