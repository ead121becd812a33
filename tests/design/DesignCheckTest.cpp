#include "design/DesignCheck.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "FakeDrive.h"
#include "design/DesignCheckSearch.h"
#include "platform/scripted/ScriptedDevice.h"

namespace kelvoran {
namespace {

constexpr auto inverting = TriggerType::inverting;
constexpr auto noninverting = TriggerType::noninverting;

// A design as the value search leaves it, and what its check must give,
// worked out here from the resistor values by the plain formulas.
struct CheckCase {
  const char* name;
  CheckInput input;
  double t;                               // the value file's tolerance
  std::optional<double> vth;              // the trip point
  Spread spread;                          // over the corners at +-t
  std::vector<std::string> warningsWith;  // a phrase of each warning, in order
  PairTargets pair;                       // what the search looks for
};

void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << c.name;
}

// Inverting: Vth = vsat R2 / (R1 + R2); the corners put R1 and R2 at opposite ends.
double invVth(double vsat, double r1, double r2) {
  return vsat * r2 / (r1 + r2);
}
Spread invSpread(double vsat, double r1, double r2, double t) {
  return {vsat * r2 * (1 - t) / (r1 * (1 + t) + r2 * (1 - t)),
          vsat * r2 * (1 + t) / (r1 * (1 - t) + r2 * (1 + t))};
}
// Noninverting: Vth = vsat R1 / R2.
Spread nonSpread(double vsat, double r1, double r2, double t) {
  return {vsat * r1 * (1 - t) / (r2 * (1 + t)), vsat * r1 * (1 + t) / (r2 * (1 - t))};
}

CheckInput design(TriggerType type, double r1, double r2, double r1Target, double r2Target,
                  double vout, double vin, double trig, double tolerance) {
  CheckInput in;
  in.type = type;
  in.r1 = r1, in.r2 = r2, in.r1Target = r1Target, in.r2Target = r2Target;
  in.vout = vout, in.vin = vin, in.trig = trig, in.tolerance = tolerance;
  in.lastValue = 10e6;
  return in;
}

const CheckCase checkCases[] = {
    // NE531N, vcc 15, trig 2, 5 %: targets 300 k and 50 k, the E24 values
    // 300 k and 51 k; vsat 14, k = 2 / 14 of T = 350 k.
    {"InvertingFivePercent",
     design(inverting, 300000, 51000, 300000, 50000, 28, 10, 2, 5),
     0.05,
     invVth(14, 300000, 51000),
     invSpread(14, 300000, 51000, 0.05),
     {},
     {true, (1 - 2.0 / 14) * 350000, 2.0 / 14 * 350000, false, ""}},
    // The worked example: the OP-42FZ swings 10.8 V pk-pk at 5 MHz, so the
    // trip points are 5.4 x 24.9 k / 249 k = .54 V; R1' near 249 k x 1 / 5.4.
    {"NoninvertingSwingLimited",
     design(noninverting, 24900, 249000, 25000, 250000, 10.8, 2, 1, 1),
     0.01,
     5.4 * 24900 / 249000,
     nonSpread(5.4, 24900, 249000, 0.01),
     {},
     {true, 249000 * 1 / 5.4, 249000, true, ""}},
    {"NoninvertingTenPercent",
     design(noninverting, 47000, 270000, 50000, 275000, 22, 8, 2, 10),
     0.10,
     11.0 * 47000 / 270000,
     nonSpread(11, 47000, 270000, 0.10),
     {},
     {true, 270000 * 2 / 11.0, 270000, true, ""}},
    // A tolerance of 7 takes the 1 % file.
    {"OtherToleranceTakesOnePercent",
     design(inverting, 300000, 49900, 300000, 50000, 28, 10, 2, 7),
     0.01,
     invVth(14, 300000, 49900),
     invSpread(14, 300000, 49900, 0.01),
     {},
     {true, (1 - 2.0 / 14) * 350000, 2.0 / 14 * 350000, false, ""}},
    // trig = vcc - 1 makes R1 0 ohms: the trip point is the whole vsat.
    {"InvertingZeroOhms",
     design(inverting, 0, 350000, 0, 350000, 28, 28, 14, 5),
     0.05,
     14.0,
     Spread{14, 14},
     {"R1 is a resistor of 0"},
     // k = 14 / 14 = 1: this swing cannot reach the trigger point.
     {false, 0, 0, false, "This swing cannot reach the trigger point."}},
    {"NoninvertingZeroOhmsHasNoTripPoint",
     design(noninverting, 350000, 0, 350000, 0, 28, 28, 14, 5),
     0.05,
     std::nullopt,
     Spread{},
     {"R2 is a resistor of 0", "no meaning: R2 is 0"},
     {false, 0, 0, false, "With R2 of 0 \xEA no R1 gives the trigger point."}},
    // vin / 2 = 5 V never reaches the trip point of 14 x 100 k / 200 k = 7 V.
    {"NeverSwitches",
     design(noninverting, 100000, 200000, 100000, 200000, 28, 10, 5, 1),
     0.01,
     7.0,
     nonSpread(14, 100000, 200000, 0.01),
     {"never switches"},
     {true, 200000 * 5 / 14.0, 200000, true, ""}},
    // 14 x 100 k / 280 k = 5 V just reaches the peak; at the 10 % corners
    // it can rise above it.
    {"MayNeverSwitchWithinTheTolerance",
     design(noninverting, 100000, 280000, 100000, 280000, 28, 10, 5, 10),
     0.10,
     5.0,
     nonSpread(14, 100000, 280000, 0.10),
     {"may never switch"},
     {true, 280000 * 5 / 14.0, 280000, true, ""}},
    // vsat .4 cannot reach 1 V: k = 2.5.
    {"SwingBelowTheTriggerPoint",
     design(inverting, 470, 100, 480, 100, 0.8, 3, 1, 1),
     0.01,
     invVth(0.4, 470, 100),
     invSpread(0.4, 470, 100, 0.01),
     {},
     {false, 0, 0, false, "This swing cannot reach the trigger point."}},
};

class DesignCheckTable : public ::testing::TestWithParam<CheckCase> {};

INSTANTIATE_TEST_SUITE_P(Designs, DesignCheckTable, ::testing::ValuesIn(checkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DesignCheckTable, GivesTheTripPointsSpreadWarningsAndPairTargets) {
  const CheckCase& c = GetParam();
  const DesignCheck check = checkDesign(c.input);
  EXPECT_DOUBLE_EQ(check.vsat, c.input.vout / 2);
  EXPECT_DOUBLE_EQ(check.t, c.t);
  ASSERT_EQ(check.vth.has_value(), c.vth.has_value());
  if (c.vth) {
    EXPECT_DOUBLE_EQ(*check.vth, *c.vth);
    EXPECT_DOUBLE_EQ(check.errorVolts, *c.vth - c.input.trig);
    EXPECT_DOUBLE_EQ(check.errorPercent, (*c.vth - c.input.trig) / c.input.trig * 100);
    EXPECT_DOUBLE_EQ(check.hysteresis, 2 * *c.vth);
    EXPECT_DOUBLE_EQ(check.spread.low, c.spread.low);
    EXPECT_DOUBLE_EQ(check.spread.high, c.spread.high);
    EXPECT_LE(check.spread.low, *c.vth);
    EXPECT_GE(check.spread.high, *c.vth);
  }
  ASSERT_EQ(check.warnings.size(), c.warningsWith.size())
      << ::testing::PrintToString(check.warnings);
  for (std::size_t i = 0; i < c.warningsWith.size(); ++i) {
    EXPECT_NE(check.warnings[i].find(c.warningsWith[i]), std::string::npos) << check.warnings[i];
  }

  const PairTargets targets = pairTargets(c.input);
  EXPECT_EQ(targets.reachable, c.pair.reachable);
  EXPECT_EQ(targets.reason, c.pair.reason);
  if (c.pair.reachable) {
    EXPECT_DOUBLE_EQ(targets.r1, c.pair.r1);
    EXPECT_DOUBLE_EQ(targets.r2, c.pair.r2);
    EXPECT_EQ(targets.keepR2, c.pair.keepR2);
  }
}

TEST(DesignCheck, WarnsOfATargetAboveTheValueFilesLastValue) {
  CheckInput in = design(inverting, 1000000, 51000, 1200000, 50000, 28, 10, 2, 5);
  in.lastValue = 1000000;
  const DesignCheck check = checkDesign(in);
  ASSERT_EQ(check.warnings.size(), 1u);
  EXPECT_EQ(check.warnings[0],
            "The target for R1 of 1200000 \xEA lies above the value file's last value of 1000000 "
            "\xEA: the search gave the last one.");
}

TEST(DesignCheck, NamesTheNeverSwitchingFiguresInTheScreensNumberFormat) {
  const DesignCheck check =
      checkDesign(design(noninverting, 100000, 200000, 100000, 200000, 28, 10, 5, 1));
  ASSERT_EQ(check.warnings.size(), 1u);
  EXPECT_EQ(
      check.warnings[0],
      "The input's peak of 5 Volts does not reach the upper trip point of 7 Volts: the output "
      "never switches.");
}

TEST(DesignCheck, CompletesThePairWithItsTripPoint) {
  const CheckInput in = design(noninverting, 24900, 249000, 25000, 250000, 10.8, 2, 1, 1);
  const StandardPair pair = completePair(in, 46400, 249000);
  EXPECT_EQ(pair.outcome, StandardPair::Outcome::found);
  EXPECT_DOUBLE_EQ(*pair.vth, 5.4 * 46400 / 249000);
  EXPECT_FALSE(pair.sameAsDesign);
  EXPECT_TRUE(completePair(in, 24900, 249000).sameAsDesign);
}

// The check of a recorded design searches the value file the design used.
struct RecordedCheck {
  FakeDrive drive;
  Screens screens;
  ScriptedDevice device{screens, {}};
  Session session{DesignRecord{}, screens, device, drive};
};

TEST(DesignCheck, SearchesTheDesignsValueFileForTheNearestPair) {
  RecordedCheck run;
  run.drive.files["C:\\KELVORAN\\5RESARY.DAT"] = {0, 43000, 47000, 51000, 300000, 330000, 1e7};
  // Inverting, vsat 14, trig 2: R2' near 50 000 (51 000), R1' near 300 000.
  run.session.record = {1, "", "NE531N", 1000, 10, 15, 2, 5, 42, 28, 300000, 50000, 330000, 47000};
  const DesignCheck check = checkRecordedDesign(run.session);
  EXPECT_EQ(run.drive.opened, std::vector<std::string>{"C:\\KELVORAN\\5RESARY.DAT"});
  EXPECT_EQ(run.drive.openFiles, 0);
  ASSERT_EQ(check.pair.outcome, StandardPair::Outcome::found);
  EXPECT_EQ(check.pair.r1, 300000);
  EXPECT_EQ(check.pair.r2, 51000);
  EXPECT_DOUBLE_EQ(*check.pair.vth, 14.0 * 51000 / 351000);
  EXPECT_DOUBLE_EQ(*check.vth, 14.0 * 47000 / 377000);
}

TEST(DesignCheck, NeverStopsTheProgramWhenTheValueFileFailsItsSearch) {
  RecordedCheck run;
  // A pair target below the file's first value has no lower neighbour.
  run.drive.files["C:\\KELVORAN\\1RESARY.DAT"] = {100000, 200000, 1e7};
  run.session.record = {2, "", "NE531N", 1000, 10, 15, 1, 1, 42, 28, 25000, 325000, 100000, 200000};
  DesignCheck check;
  ASSERT_NO_THROW(check = checkRecordedDesign(run.session));
  EXPECT_EQ(check.pair.outcome, StandardPair::Outcome::notSearched);
  EXPECT_EQ(check.pair.reason, "The value file gives no pair: Bad record number.");

  RecordedCheck missing;  // no file at all
  missing.session.record = run.session.record;
  ASSERT_NO_THROW(check = checkRecordedDesign(missing.session));
  EXPECT_EQ(check.pair.reason, "The value file cannot be opened: Path not found.");
}

}  // namespace
}  // namespace kelvoran
