#include <gtest/gtest.h>

#include <iomanip>

#include "model/SwingTables.h"
#include "tests/support/Printers.h"

namespace kelvoran::testing {
namespace {

struct SwingCase {
  const char* table;
  float freq;
  float swingLimit;
};

SwingTable tableNamed(std::string_view name) {
  return name == "NE531N" ? SwingTable{Ne531nSwingTable} : SwingTable{Op42fzSwingTable};
}

void PrintTo(const SwingCase& c, std::ostream* os) {
  *os << c.table << " at " << c.freq << " Hz";
}

class SwingLookup : public ::testing::TestWithParam<SwingCase> {};

TEST_P(SwingLookup, TakesTheFirstRowWhoseBoundReachesFreq) {
  const SwingCase& c = GetParam();
  DesignRecord record;
  record.freq = c.freq;
  lookupSwingLimit(record, tableNamed(c.table));
  EXPECT_EQ(record.swingLimit, c.swingLimit);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, SwingLookup,
    ::testing::Values(
        SwingCase{"NE531N", -5, 42.0f}, SwingCase{"NE531N", 0, 42.0f},
        SwingCase{"NE531N", 1, 42.0f}, SwingCase{"NE531N", 500000, 42.0f},
        SwingCase{"NE531N", 500001, 41.0f}, SwingCase{"NE531N", 750000, 38.5f},
        SwingCase{"NE531N", 1000000, 35.0f}, SwingCase{"NE531N", 1000001, 17.5f},
        SwingCase{"NE531N", 2000000, 17.5f}, SwingCase{"OP-42FZ", 2000000.5f, 18.75f},
        SwingCase{"OP-42FZ", 3000000, 18.75f}, SwingCase{"OP-42FZ", 3000001, 12.5f},
        SwingCase{"OP-42FZ", 15000000, 3.515f}, SwingCase{"OP-42FZ", 32000000, 1.562f},
        // 32000001 is held as 32000000.
        SwingCase{"OP-42FZ", 32000001.0f, 1.562f}, SwingCase{"OP-42FZ", 32000002, 1.513f},
        SwingCase{"OP-42FZ", 100000000, 0.561f}, SwingCase{"OP-42FZ", 100000008.0f, 0.537f},
        SwingCase{"OP-42FZ", 112000000, 0.488f}),
    [](const auto& info) {
      return distinctName<SwingCase>(caseName(info.param.table) + "_at_" +
                                     caseName(info.param.freq));
    });

TEST(SwingLookup, LeavesSwingLimitAloneAboveTheLastBound) {
  DesignRecord record;
  record.freq = 2000000.5f;
  lookupSwingLimit(record, Ne531nSwingTable);
  EXPECT_EQ(record.swingLimit, 0.0f);

  record.freq = 112000008;
  record.swingLimit = 7;
  lookupSwingLimit(record, Op42fzSwingTable);
  EXPECT_EQ(record.swingLimit, 7.0f);
}

TEST(SwingTables, BoundsRiseAndSwingsFallFromRowToRow) {
  // A mistyped row shows up as a step the wrong way.
  for (SwingTable table : {SwingTable{Ne531nSwingTable}, SwingTable{Op42fzSwingTable}}) {
    for (std::size_t i = 1; i < table.size(); ++i) {
      EXPECT_LT(table[i - 1].bound, table[i].bound) << "row " << i + 1;
      EXPECT_GT(table[i - 1].swing, table[i].swing) << "row " << i + 1;
    }
  }
  EXPECT_EQ(Ne531nSwingTable.back().bound, 2000000.0f);
  EXPECT_EQ(Op42fzSwingTable.back().bound, 112000000.0f);
}

}  // namespace
}  // namespace kelvoran::testing
