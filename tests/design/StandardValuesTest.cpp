// The nearest standard value search on value files held in memory: ties,
// records read, singles, and the files that stop the design.
#include "design/StandardValues.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <regex>

#include "FakeDrive.h"
#include "model/FatalError.h"
#include "platform/drive/DriveFolder.h"
#include "platform/scripted/ScriptedDevice.h"

namespace kelvoran {
namespace {

const char* const path = "C:\\KELVORAN\\5RESARY.DAT";

// A session over the scripted device and a fake drive holding one file.
struct SearchRun {
  explicit SearchRun(std::vector<double> values) { drive.files[path] = std::move(values); }

  // Places both targets and returns the fatal error, if one stopped the search.
  std::optional<FatalError> fit(float r1Target, float r2Target) {
    session.record.r1Target = r1Target;
    session.record.r2Target = r2Target;
    try {
      fitStandardValues(session, path);
    } catch (const FatalError& error) {
      return error;
    }
    return std::nullopt;
  }

  FakeDrive drive;
  Screens screens;
  ScriptedDevice device{screens, {}};
  Session session{DesignRecord{}, screens, device, drive};
};

// 47 000 and 51 000 in consecutive records, with a value before and after.
const std::vector<double> fixture{10000, 47000, 51000, 68000};

TEST(NearestStandardValue, PicksTheNearerNeighbourAndTiesGoLow) {
  const struct {
    float target;
    float expected;
  } cases[] = {
      {50000, 51000},  // dU 1 000 < dL 3 000
      {48000, 47000},  // dU 3 000 > dL 1 000
      {49000, 47000},  // tie
      {47000, 47000},  // the scan ends at 51 000, the record before matches
      {51000, 51000},  // the scan goes on to 68 000; 51 000 is the lower neighbour
      {10000, 10000},  // equal to record 1: the scan ends at record 2
      {30000, 47000},  // dU 17 000 < dL 20 000
      {68000, 68000},  // equal to the last value: no value above it
      {90000, 68000},  // above the last value: the last value
  };
  for (const auto& c : cases) {
    SearchRun run(fixture);
    ASSERT_EQ(run.fit(c.target, c.target), std::nullopt) << c.target;
    EXPECT_EQ(run.session.record.r1, c.expected) << c.target;
    EXPECT_EQ(run.session.record.r2, c.expected) << c.target;
  }
}

TEST(NearestStandardValue, ReadsOneRecordAtATimeFromRecordOneForEachSearch) {
  SearchRun run(fixture);
  ASSERT_EQ(run.fit(50000, 50000), std::nullopt);
  // Records 1 to 3 until 51 000 exceeds the target, then record 2 again; the
  // second search starts over.
  EXPECT_THAT(run.drive.reads, testing::ElementsAre(1, 2, 3, 2, 1, 2, 3, 2));
  EXPECT_EQ(run.drive.opened.size(), 1u);
  EXPECT_EQ(run.drive.openFiles, 0);  // closed again
}

TEST(NearestStandardValue, ABoundedScanAtTheEndOfTheFile) {
  SearchRun run(fixture);
  ASSERT_EQ(run.fit(1e9f, 1e9f), std::nullopt);
  EXPECT_THAT(run.drive.reads, testing::ElementsAre(1, 2, 3, 4, 1, 2, 3, 4));
}

TEST(NearestStandardValue, TargetBelowRecordOneIsABadRecordNumber) {
  for (float target : {9999.0f, 0.0f, -1.0f}) {
    SearchRun run(fixture);
    std::optional<FatalError> error = run.fit(target, 50000);
    ASSERT_TRUE(error) << target;
    EXPECT_EQ(error->message, "Bad record number");
    EXPECT_TRUE(std::regex_match(error->location, std::regex("[0-9]{4}:[0-9]{4}")))
        << error->location;
    EXPECT_EQ(run.drive.openFiles, 0);
  }
}

TEST(NearestStandardValue, AStopDuringTheR2SearchLeavesR1Set) {
  SearchRun run(fixture);
  std::optional<FatalError> error = run.fit(50000, 5000);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "Bad record number");
  EXPECT_EQ(run.session.record.r1, 51000);
}

TEST(NearestStandardValue, ValuesTakePartAsSingles) {
  // The double nearest 4.7 lies above the single nearest it. As a single it
  // equals the target, so it does not end the scan: 10 does, and 4.7 is then
  // the lower neighbour at distance 0.
  const float fourSeven = 4.7f;
  SearchRun run({1, 4.7, 10});
  ASSERT_EQ(run.fit(fourSeven, std::nextafter(fourSeven, 10.0f)), std::nullopt);
  EXPECT_EQ(run.session.record.r1, fourSeven);
  EXPECT_EQ(run.session.record.r2, fourSeven);
  EXPECT_THAT(run.drive.reads, testing::ElementsAre(1, 2, 3, 2, 1, 2, 3, 2));
}

TEST(NearestStandardValue, DifferencesAreComparedAsSingles) {
  // Target 2^25 + 8 between 7 and 2^26 + 8: dU = 2^25 exactly, dL = 2^25 + 1,
  // which as a single is 2^25 too. The tie goes to the lower neighbour.
  SearchRun run({7, 67108872});
  ASSERT_EQ(run.fit(33554440.0f, 33554440.0f), std::nullopt);
  EXPECT_EQ(run.session.record.r1, 7);
}

TEST(FitStandardValues, MenuFlagTrueOpensNothing) {
  SearchRun run(fixture);
  run.session.record.menuFlag = "TRUE";
  run.session.record.r1 = 7;
  ASSERT_EQ(run.fit(50000, 50000), std::nullopt);
  EXPECT_TRUE(run.drive.opened.empty());
  EXPECT_EQ(run.session.record.r1, 7);
  EXPECT_EQ(run.session.record.r2, 0);

  DriveFolder missing("/nonexistent/kelvoran-drive-c");
  Session session{run.session.record, run.screens, run.device, missing};
  EXPECT_NO_THROW(fitStandardValues(session, path));
}

TEST(FitStandardValues, FileFailuresStopTheProgram) {
  SearchRun missingFile(fixture);
  missingFile.drive.files.clear();
  std::optional<FatalError> error = missingFile.fit(50000, 50000);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "Path not found");  // the drive's own reason

  SearchRun empty({});
  error = empty.fit(50000, 50000);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "Input past end of file");
  EXPECT_THAT(empty.drive.reads, testing::IsEmpty());

  SearchRun unreadable(fixture);
  unreadable.drive.failReads = true;
  error = unreadable.fit(50000, 50000);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "Device I/O error");
  EXPECT_EQ(unreadable.drive.openFiles, 0);
}

// Values no resistance can have, and a file that is not ascending where the
// search reads it, stop the design instead of giving a nonsense result.
TEST(FitStandardValues, DamagedContentsStopTheProgram) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::vector<double> values;
    const char* message;
  };
  const Case cases[] = {
      {{0, 10000, nan, 51000, 68000}, "Bad value in standard value file"},
      {{0, 10000, inf, 68000}, "Bad value in standard value file"},
      {{0, -inf, 51000}, "Bad value in standard value file"},
      {{0, 10000, 1e39, 68000}, "Bad value in standard value file"},
      {{0, 10000, 5000, 51000, 68000}, "Standard values out of order"},
      {{0, 47000, 10000, 68000}, "Standard values out of order"},
  };
  for (const Case& c : cases) {
    SearchRun run(c.values);
    std::optional<FatalError> error = run.fit(50000, 50000);
    ASSERT_TRUE(error) << c.message;
    EXPECT_EQ(error->message, c.message);
  }
  // A value below 0 ohms that the search gives stops it; R1 is set when the
  // R2 search stops. 0 ohms, as a target of 0 gets it, stands.
  SearchRun negative({-1001000, 1e7});
  std::optional<FatalError> error = negative.fit(50000, 350000);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "Negative value in standard value file");
  SearchRun negativeR2({-20000, 0, 47000, 1e7});
  error = negativeR2.fit(50000, 1);  // 1 ohm: 0 is 1 below, 47 k far above
  EXPECT_FALSE(error);
  EXPECT_EQ(negativeR2.session.record.r2, 0);
  SearchRun belowZero({-1, 47000, 1e7});
  error = belowZero.fit(50000, 0);  // R2's target of 0 lies 1 above -1
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "Negative value in standard value file");
  EXPECT_EQ(belowZero.session.record.r1, 47000);
  // Equal neighbours are still in order, and what lies past the value found is never read.
  SearchRun repeated({0, 47000, 47000, 51000, nan});
  EXPECT_FALSE(repeated.fit(50000, 47000));
  EXPECT_EQ(repeated.session.record.r1, 51000);
  EXPECT_EQ(repeated.session.record.r2, 47000);
}

TEST(FitStandardValues, EachFailureHasItsOwnStableLocation) {
  std::vector<std::string> locations;
  SearchRun missing(fixture);
  missing.drive.files.clear();
  locations.push_back(missing.fit(1, 1)->location);
  SearchRun empty({});
  locations.push_back(empty.fit(1, 1)->location);
  SearchRun unreadable(fixture);
  unreadable.drive.failReads = true;
  locations.push_back(unreadable.fit(1, 1)->location);
  SearchRun negative({-1, 1e7});
  locations.push_back(negative.fit(1, 1)->location);
  SearchRun below(fixture);
  locations.push_back(below.fit(1, 1)->location);
  SearchRun again(fixture);
  EXPECT_EQ(again.fit(1, 1)->location, locations.back());
  std::sort(locations.begin(), locations.end());
  EXPECT_EQ(std::adjacent_find(locations.begin(), locations.end()), locations.end());
}

TEST(NearestStandardValue, AnyContentEndsTheSearchWithinTheFile) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<double> files[] = {
      {nan, nan, nan}, {inf, inf}, {-inf, nan, inf}, {100, 50, 10, 5},
      {5, 5, 5},       {1e300},    {0, 1e-300, 1},   {-1, -2, 1e40},
  };
  const float targets[] = {0,
                           5,
                           50,
                           1e30f,
                           std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
  for (const auto& values : files) {
    for (float target : targets) {
      SearchRun run(values);
      std::optional<FatalError> error = run.fit(target, target);
      if (error) {
        EXPECT_TRUE(error->message == "Bad record number" ||
                    error->message == "Bad value in standard value file" ||
                    error->message == "Standard values out of order")
            << error->message;
      }
      const long count = static_cast<long>(values.size());
      EXPECT_LE(run.drive.reads.size(), 2u * (values.size() + 1));
      for (long n : run.drive.reads) {
        EXPECT_GE(n, 1);
        EXPECT_LE(n, count);
      }
    }
  }
}

}  // namespace
}  // namespace kelvoran
