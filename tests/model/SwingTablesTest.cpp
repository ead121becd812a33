// Each op-amp's swing table: the row a frequency takes, hand-worked at every
// bound of interest, and the tables' shape, for every op-amp of the profiles.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>

#include "model/OpAmpProfile.h"
#include "model/SwingTables.h"
#include "tests/support/Printers.h"

namespace kelvoran::testing {
namespace {

struct SwingCase {
  const char* ic1;
  float freq;
  float swingLimit;
};

void PrintTo(const SwingCase& c, std::ostream* os) {
  *os << c.ic1 << " at " << c.freq << " Hz";
}

// The hand-worked edges of each op-amp's table; each op-amp has one at its
// highest frequency at least.
const SwingCase swingCases[] = {
    {"NE531N", -5, 42.0f},
    {"NE531N", 0, 42.0f},
    {"NE531N", 1, 42.0f},
    {"NE531N", 500000, 42.0f},
    {"NE531N", 500001, 41.0f},
    {"NE531N", 750000, 38.5f},
    {"NE531N", 1000000, 35.0f},
    {"NE531N", 1000001, 17.5f},
    {"NE531N", 2000000, 17.5f},
    {"OP-42FZ", 2000000.5f, 18.75f},
    {"OP-42FZ", 3000000, 18.75f},
    {"OP-42FZ", 3000001, 12.5f},
    {"OP-42FZ", 15000000, 3.515f},
    {"OP-42FZ", 32000000, 1.562f},
    // 32000001 is held as 32000000.
    {"OP-42FZ", 32000001.0f, 1.562f},
    {"OP-42FZ", 32000002, 1.513f},
    {"OP-42FZ", 100000000, 0.561f},
    {"OP-42FZ", 100000008.0f, 0.537f},
    {"OP-42FZ", 112000000, 0.488f},
};

class SwingLookup : public ::testing::TestWithParam<SwingCase> {};

TEST_P(SwingLookup, TakesTheFirstRowWhoseBoundReachesFreq) {
  const SwingCase& c = GetParam();
  const OpAmpProfile* opAmp = findOpAmp(c.ic1);
  ASSERT_NE(opAmp, nullptr) << c.ic1;
  DesignRecord record;
  record.freq = c.freq;
  lookupSwingLimit(record, opAmp->swingTable);
  EXPECT_EQ(record.swingLimit, c.swingLimit);
}

INSTANTIATE_TEST_SUITE_P(Edges, SwingLookup, ::testing::ValuesIn(swingCases), [](const auto& info) {
  return distinctName<SwingCase>(caseName(info.param.ic1) + "_at_" + caseName(info.param.freq));
});

TEST(SwingLookup, EveryOpAmpHasHandWorkedEdgesUpToItsHighestFrequency) {
  for (const OpAmpProfile& opAmp : OpAmpProfiles) {
    bool atTheTop = false;
    for (const SwingCase& c : swingCases)
      if (c.ic1 == opAmp.ic1 && c.freq == opAmp.freqMax) atTheTop = true;
    EXPECT_TRUE(atTheTop) << opAmp.ic1 << " has no hand-worked case at " << opAmp.freqMax << " Hz";
  }
}

TEST(SwingLookup, LeavesSwingLimitAloneAboveTheLastBound) {
  for (const OpAmpProfile& opAmp : OpAmpProfiles) {
    DesignRecord record;
    record.freq = std::nextafter(opAmp.freqMax, std::numeric_limits<float>::infinity());
    lookupSwingLimit(record, opAmp.swingTable);
    EXPECT_EQ(record.swingLimit, 0.0f) << opAmp.ic1;

    record.swingLimit = 7;
    lookupSwingLimit(record, opAmp.swingTable);
    EXPECT_EQ(record.swingLimit, 7.0f) << opAmp.ic1;
  }
}

TEST(SwingTables, BoundsRiseAndSwingsFallFromRowToRowUpToTheHighestFrequency) {
  // A mistyped row shows up as a step the wrong way.
  for (const OpAmpProfile& opAmp : OpAmpProfiles) {
    const SwingTable table = opAmp.swingTable;
    ASSERT_FALSE(table.empty()) << opAmp.ic1;
    for (std::size_t i = 1; i < table.size(); ++i) {
      EXPECT_LT(table[i - 1].bound, table[i].bound) << opAmp.ic1 << " row " << i + 1;
      EXPECT_GT(table[i - 1].swing, table[i].swing) << opAmp.ic1 << " row " << i + 1;
    }
    EXPECT_EQ(table.back().bound, opAmp.freqMax) << opAmp.ic1;
  }
  EXPECT_EQ(Ne531nSwingTable.back().bound, 2000000.0f);
  EXPECT_EQ(Op42fzSwingTable.back().bound, 112000000.0f);
}

}  // namespace
}  // namespace kelvoran::testing
