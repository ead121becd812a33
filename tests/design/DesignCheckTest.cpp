// The design check against hand-worked designs: trip points, spread,
// warnings, the best pair over the bundled files, and the value file's search.
#include "design/DesignCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "BundledValues.h"
#include "FakeDrive.h"
#include "design/DesignCheckSearch.h"
#include "design/StandardValues.h"
#include "platform/drive/DriveFolder.h"
#include "platform/scripted/ScriptedDevice.h"
#include "screen/NumberFormat.h"

namespace kelvoran {

using testing::bundledValues;
namespace {

const TriggerCircuit& inverting = invertingCircuit;
const TriggerCircuit& noninverting = noninvertingCircuit;

// A design as the value search leaves it, and what its check must give,
// worked out by hand from the resistor values (to seven figures).
struct CheckCase {
  const char* name;
  CheckInput input;
  double vsat;                            // half the swing
  double t;                               // the value file's tolerance
  std::optional<TripPoint> trip;          // the trip point and its figures
  std::vector<std::string> warningsWith;  // a phrase of each warning, in order
};

void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << c.name;
}

// A figure against its hand-worked value, to the seven figures it is given to.
void expectFigure(double got, double want, const char* what) {
  EXPECT_NEAR(got, want, want == 0 ? 1e-12 : 1e-6 * std::abs(want)) << what;
}

CheckInput design(const TriggerCircuit& circuit, double r1, double r2, double r1Target,
                  double r2Target, double vout, double vin, double trig, double tolerance) {
  CheckInput in;
  in.circuit = &circuit;
  in.r1 = r1, in.r2 = r2, in.r1Target = r1Target, in.r2Target = r2Target;
  in.vout = vout, in.vin = vin, in.trig = trig, in.tolerance = tolerance;
  in.lastValue = 10e6;
  return in;
}

// The inverting trigger trips at vsat R2 / (R1 + R2), the noninverting one at
// vsat R1 / R2; the spread's corners put R1 and R2 at opposite ends of the
// tolerance. The hysteresis is twice the trip point.
const CheckCase checkCases[] = {
    // NE531N, vcc 15, trig 2, 5 %: targets 300 k and 50 k, the E24 values
    // 300 k and 51 k; vsat 14. 14 x 51 / 351 = 2.034188 V, .034188 V and
    // 1.709402 % above trig. Corners: 14 x 48.45 / (315 + 48.45) = 1.866281,
    // 14 x 53.55 / (285 + 53.55) = 2.214444.
    {"InvertingFivePercent",
     design(inverting, 300000, 51000, 300000, 50000, 28, 10, 2, 5),
     14,
     0.05,
     TripPoint{.vth = 2.034188,
               .errorVolts = 0.03418803,
               .errorPercent = 1.709402,
               .hysteresis = 4.068376,
               .spread = {1.866281, 2.214444}},
     {}},
    // The worked example: the OP-42FZ swings 10.8 V pk-pk at 5 MHz, so the
    // trip points are 5.4 x 24.9 k / 249 k = .54 V, .46 V (46 %) below trig.
    // Corners: .54 x .99 / 1.01 = .5293069, .54 x 1.01 / .99 = .5509091.
    {"NoninvertingSwingLimited",
     design(noninverting, 24900, 249000, 25000, 250000, 10.8, 2, 1, 1),
     5.4,
     0.01,
     TripPoint{.vth = 0.54,
               .errorVolts = -0.46,
               .errorPercent = -46,
               .hysteresis = 1.08,
               .spread = {0.5293069, 0.5509091}},
     {}},
    // 11 x 47 / 270 = 1.914815 V, .08518519 V (4.259259 %) below 2 V.
    // Corners: 517 x .9 / (270 x 1.1) = 1.566667, 517 x 1.1 / (270 x .9) =
    // 2.340329.
    {"NoninvertingTenPercent",
     design(noninverting, 47000, 270000, 50000, 275000, 22, 8, 2, 10),
     11,
     0.10,
     TripPoint{.vth = 1.914815,
               .errorVolts = -0.08518519,
               .errorPercent = -4.259259,
               .hysteresis = 3.829630,
               .spread = {1.566667, 2.340329}},
     {}},
    // A tolerance of 7 takes the 1 % file. 14 x 49.9 / 349.9 = 1.996570 V,
    // .003429551 V (.1714776 %) below 2 V. Corners: 14 x 49.401 / (303 +
    // 49.401) = 1.962577, 14 x 50.399 / (297 + 50.399) = 2.031054.
    {"OtherToleranceTakesOnePercent",
     design(inverting, 300000, 49900, 300000, 50000, 28, 10, 2, 7),
     14,
     0.01,
     TripPoint{.vth = 1.996570,
               .errorVolts = -0.003429551,
               .errorPercent = -0.1714776,
               .hysteresis = 3.993141,
               .spread = {1.962577, 2.031054}},
     {}},
    // trig = vcc - 1 makes R1 0 ohms: the trip point is the whole vsat, at
    // every corner.
    {"InvertingZeroOhms",
     design(inverting, 0, 350000, 0, 350000, 28, 28, 14, 5),
     14,
     0.05,
     TripPoint{.vth = 14, .errorVolts = 0, .errorPercent = 0, .hysteresis = 28, .spread = {14, 14}},
     {"cannot reach the trigger point of 14 V: R1 is sized 0"}},
    {"NoninvertingZeroOhmsHasNoTripPoint",
     design(noninverting, 350000, 0, 350000, 0, 28, 28, 14, 5),
     14,
     0.05,
     std::nullopt,
     {"R2 is a resistor of 0", "no meaning: R2 is 0"}},
    // vin / 2 = 5 V never reaches the trip point of 14 x 100 k / 200 k = 7 V,
    // 2 V (40 %) above trig. Corners: 7 x .99 / 1.01 = 6.861386, 7 x 1.01 /
    // .99 = 7.141414.
    {"NeverSwitches",
     design(noninverting, 100000, 200000, 100000, 200000, 28, 10, 5, 1),
     14,
     0.01,
     TripPoint{.vth = 7,
               .errorVolts = 2,
               .errorPercent = 40,
               .hysteresis = 14,
               .spread = {6.861386, 7.141414}},
     {"never switches"}},
    // 14 x 100 k / 280 k = 5 V just reaches the peak; at the 10 % corners
    // it can rise above it: 5 x .9 / 1.1 = 4.090909, 5 x 1.1 / .9 = 6.111111.
    {"MayNeverSwitchWithinTheTolerance",
     design(noninverting, 100000, 280000, 100000, 280000, 28, 10, 5, 10),
     14,
     0.10,
     TripPoint{.vth = 5,
               .errorVolts = 0,
               .errorPercent = 0,
               .hysteresis = 10,
               .spread = {4.090909, 6.111111}},
     {"may never switch"}},
    // vsat .4 cannot reach 1 V: .4 x 100 / 570 = .07017544 V, .9298246 V
    // (92.98246 %) below it. Corners: .4 x 99 / (474.7 + 99) = .06902562,
    // .4 x 101 / (465.3 + 101) = .07134028.
    {"SwingBelowTheTriggerPoint",
     design(inverting, 470, 100, 480, 100, 0.8, 3, 1, 1),
     0.4,
     0.01,
     TripPoint{.vth = 0.07017544,
               .errorVolts = -0.9298246,
               .errorPercent = -92.98246,
               .hysteresis = 0.1403509,
               .spread = {0.06902562, 0.07134028}},
     {"swings to only \xF1"
      "0.4 V and cannot reach the trigger point of 1 V"}},
};

class DesignCheckTable : public ::testing::TestWithParam<CheckCase> {};

INSTANTIATE_TEST_SUITE_P(Designs, DesignCheckTable, ::testing::ValuesIn(checkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DesignCheckTable, GivesTheTripPointsSpreadAndWarnings) {
  const CheckCase& c = GetParam();
  const DesignCheck check = checkDesign(c.input);
  expectFigure(check.vsat, c.vsat, "vsat");
  EXPECT_DOUBLE_EQ(check.t, c.t);
  ASSERT_EQ(check.trip.has_value(), c.trip.has_value());
  if (c.trip) {
    expectFigure(check.trip->vth, c.trip->vth, "vth");
    expectFigure(check.trip->errorVolts, c.trip->errorVolts, "errorVolts");
    expectFigure(check.trip->errorPercent, c.trip->errorPercent, "errorPercent");
    expectFigure(check.trip->hysteresis, c.trip->hysteresis, "hysteresis");
    expectFigure(check.trip->spread.low, c.trip->spread.low, "spread.low");
    expectFigure(check.trip->spread.high, c.trip->spread.high, "spread.high");
  }
  ASSERT_EQ(check.warnings.size(), c.warningsWith.size())
      << ::testing::PrintToString(check.warnings);
  for (std::size_t i = 0; i < c.warningsWith.size(); ++i) {
    EXPECT_NE(check.warnings[i].find(c.warningsWith[i]), std::string::npos) << check.warnings[i];
  }
}

TEST(DesignCheck, WarnsOfATargetAboveTheValueFilesLastValue) {
  CheckInput in = design(inverting, 1000000, 51000, 1200000, 50000, 28, 10, 2, 5);
  in.lastValue = 1000000;
  const DesignCheck check = checkDesign(in);
  ASSERT_EQ(check.warnings.size(), 1u);
  EXPECT_EQ(check.warnings[0],
            "The target for R1 of 1.2 M\xEA lies above the value file's last value of 1 M\xEA: the "
            "search gave the last one.");
}

TEST(DesignCheck, NamesTheNeverSwitchingFiguresWithTheirUnits) {
  const DesignCheck check =
      checkDesign(design(noninverting, 100000, 200000, 100000, 200000, 28, 10, 5, 1));
  ASSERT_EQ(check.warnings.size(), 1u);
  EXPECT_EQ(check.warnings[0],
            "The input's peak of 5 V does not reach the upper trip point of 7 V: the output never "
            "switches.");
}

// Best pairs found by hand over the bundled files: among the pairs whose
// divider current lies in 20..80 uA, the trip point nearest trig.
struct BestPairCase {
  const char* name;
  CheckInput input;
  const char* file;
  double r1, r2;
  double vth, errorVolts, errorPercent, current;  // to ten figures
  bool sameAsDesign;
};

void PrintTo(const BestPairCase& c, std::ostream* os) {
  *os << c.name;
}

const BestPairCase bestPairCases[] = {
    // 5 MHz, 2 V, 12 V, 1 V, 10 %: vsat 5.4 wants R1 / R2 = 4.4; 120 k / 27 k
    // is 4.44 and trips at 5.4 x 27 / 147 = .9918367347 V, .8163265306 %
    // low, drawing 5.4 / 147 k = 36.73 uA. 220 k / 47 k (.9506 V) is
    // farther, 1.2 M / 270 k outside the band.
    {"InvertingFiveMegahertz", design(inverting, 120000, 27000, 110000, 25000, 10.8, 2, 1, 10),
     "10RESARY.DAT", 120000, 27000, 0.9918367347, -0.008163265306, -0.8163265306, 3.673469388e-5,
     true},
    // vsat 14, trig 2: R1 / R2 = 6 exactly with 180 k / 30 k (14 / 210 k =
    // 66.67 uA); the design's own 300 k / 51 k trips at 2.034 V.
    {"InvertingExact", design(inverting, 300000, 51000, 300000, 50000, 28, 10, 2, 5), "5RESARY.DAT",
     180000, 30000, 2, 0, 0, 6.666666667e-5, false},
    // Noninverting 5 MHz, 1 %: vsat 5.4 wants R2 / R1 = 5.4; 30.1 k / 162 k
    // is 5.382, tripping at 5.4 x 30.1 / 162 = 1.003333333 V, .3333333333 %
    // high, 1 / 30.1 k = 33.22 uA.
    {"NoninvertingFiveMegahertz", design(noninverting, 24900, 133000, 25000, 135000, 10.8, 2, 1, 1),
     "1RESARY.DAT", 30100, 162000, 1.003333333, 0.003333333333, 0.3333333333, 3.322259136e-5,
     false},
    // vsat 14, trig 2, 5 %: 47 k / 330 k trips at 14 x 47 / 330 = 1.993939394
    // V, .3030303030 % low (2 / 47 k = 42.55 uA), nearer than 43 k / 300 k
    // at 2.0067 V.
    {"NoninvertingFivePercent", design(noninverting, 51000, 360000, 50000, 350000, 28, 10, 2, 5),
     "5RESARY.DAT", 47000, 330000, 1.993939394, -0.006060606061, -0.3030303030, 4.255319149e-5,
     false},
};

class BestPairByHand : public ::testing::TestWithParam<BestPairCase> {};

INSTANTIATE_TEST_SUITE_P(Designs, BestPairByHand, ::testing::ValuesIn(bestPairCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(BestPairByHand, IsTheNearestTripPointWithinTheBand) {
  const BestPairCase& c = GetParam();
  const StandardPair pair = bestPair(c.input, bundledValues(c.file));
  ASSERT_EQ(pair.outcome, StandardPair::Outcome::found) << pair.reason;
  EXPECT_EQ(pair.r1, c.r1);
  EXPECT_EQ(pair.r2, c.r2);
  expectFigure(pair.vth, c.vth, "vth");
  expectFigure(pair.errorVolts, c.errorVolts, "errorVolts");
  expectFigure(pair.errorPercent, c.errorPercent, "errorPercent");
  expectFigure(pair.current, c.current, "current");
  EXPECT_EQ(pair.sameAsDesign, c.sameAsDesign);
}

TEST(BestPair, OfEquallyNearPairsTakesTheCurrentNearest40Microamperes) {
  // Noninverting, vsat 2, trig 1: 15 k / 30 k and 20 k / 40 k both trip at
  // exactly 1 V, drawing 66.7 and 50 uA; 10 k / 20 k draws 100 uA, outside.
  const std::vector<double> values{0, 10000, 15000, 20000, 30000, 40000};
  const StandardPair non = bestPair(design(noninverting, 0, 0, 0, 0, 4, 2, 1, 1), values);
  EXPECT_EQ(non.r1, 20000);
  EXPECT_EQ(non.r2, 40000);
  // Inverting, vsat 3, trig 1: R1 = 2 R2 with 40 k / 20 k (50 uA) and
  // 60 k / 30 k (33.3 uA), the nearer to 40 uA.
  const std::vector<double> more{0, 10000, 20000, 30000, 40000, 60000};
  const StandardPair inv = bestPair(design(inverting, 0, 0, 0, 0, 6, 2, 1, 1), more);
  EXPECT_EQ(inv.r1, 60000);
  EXPECT_EQ(inv.r2, 30000);
}

TEST(BestPair, NoneWhereNoPairDrawsACurrentInTheBand) {
  // 1 V over at most 2 ohms draws half an ampere.
  const StandardPair pair = bestPair(design(noninverting, 1, 2, 1, 2, 4, 2, 1, 1), {0, 1, 2});
  EXPECT_EQ(pair.outcome, StandardPair::Outcome::noneInBand);
  EXPECT_EQ(pair.reason,
            "No pair of the value file draws between 20 and 80 \xE6"
            "A.");
}

// The check of a recorded design searches the value file the design used.
struct RecordedCheck {
  FakeDrive drive;
  Screens screens;
  ScriptedDevice device{screens, {}};
  Session session{DesignRecord{}, screens, device, drive};

  // The record's check, its input made from the record as the result page
  // makes it.
  DesignCheck check(const TriggerCircuit& circuit) {
    CheckInput in = checkInputFrom(session.record, circuit);
    return checkRecordedDesign(session, in);
  }
};

TEST(DesignCheck, SearchesTheDesignsValueFileForTheBestPair) {
  RecordedCheck run;
  run.drive.files["C:\\KELVORAN\\5RESARY.DAT"] = {0, 30000, 47000, 180000, 330000, 1e7};
  // Inverting, vsat 14, trig 2: 180 k / 30 k trips at exactly 2 V. The
  // design's 330 k / 47 k trip at 14 x 47 / 377 = 1.745 V, 12.7 % low, more
  // than the file's 5 %: the record takes the pair.
  run.session.record = {1, "", "NE531N", 1000, 10, 15, 2, 5, 42, 28, 300000, 50000, 330000, 47000};
  const DesignCheck check = run.check(invertingCircuit);
  EXPECT_EQ(run.drive.opened, std::vector<std::string>{"C:\\KELVORAN\\5RESARY.DAT"});
  EXPECT_EQ(run.drive.openFiles, 0);
  ASSERT_EQ(check.pair.outcome, StandardPair::Outcome::found);
  EXPECT_EQ(check.pair.r1, 180000);
  EXPECT_EQ(check.pair.r2, 30000);
  EXPECT_DOUBLE_EQ(check.pair.vth, 2);
  EXPECT_DOUBLE_EQ(check.trip->vth, 2);
  EXPECT_EQ(run.session.record.r1, 180000);
  EXPECT_EQ(run.session.record.r2, 30000);
  ASSERT_TRUE(check.replaced);
  EXPECT_NEAR(check.replaced->vth, 1.745358090186, 1e-12);  // 14 x 47 / 377
}

TEST(DesignCheck, WorksFromTheDecimalsTheScreensShow) {
  // The single nearest 10.8 is 10.800000190734863; the check takes 10.8.
  DesignRecord record{2, "",    "OP-42FZ", 5e6f,  2,      12,    1,
                      1, 10.8f, 10.8f,     25000, 135000, 24900, 133000};
  const CheckInput in = checkInputFrom(record, noninvertingCircuit);
  EXPECT_EQ(in.vout, 10.8);
  EXPECT_EQ(checkDesign(in).vsat, 5.4);
  // 5.4 x 24.9 / 133 = 1.010977443609 V; from the single's 10.800000190734863
  // it would be 1.8e-8 V higher.
  EXPECT_NEAR(checkDesign(in).trip->vth, 1.010977443609, 1e-12);
}

TEST(DesignCheck, NeverStopsTheProgramWhenTheValueFileFailsItsSearch) {
  RecordedCheck run;
  // A record that holds no resistance stops the reading of the values.
  run.drive.files["C:\\KELVORAN\\1RESARY.DAT"] = {100000, 200000, std::nan("")};
  run.session.record = {2, "", "NE531N", 1000, 10, 15, 1, 1, 42, 28, 25000, 325000, 100000, 200000};
  DesignCheck check;
  ASSERT_NO_THROW(check = run.check(noninvertingCircuit));
  EXPECT_EQ(check.pair.outcome, StandardPair::Outcome::notSearched);
  EXPECT_EQ(check.pair.reason, "The value file gives no pair: Bad value in standard value file.");

  RecordedCheck unordered;  // out of order beyond what the design's search read
  unordered.drive.files["C:\\KELVORAN\\1RESARY.DAT"] = {0, 25000, 325000, 1e6, 2e5};
  unordered.session.record = run.session.record;
  ASSERT_NO_THROW(check = unordered.check(noninvertingCircuit));
  EXPECT_EQ(check.pair.reason, "The value file gives no pair: Standard values out of order.");

  RecordedCheck missing;  // no file at all
  missing.session.record = run.session.record;
  ASSERT_NO_THROW(check = missing.check(noninvertingCircuit));
  EXPECT_EQ(check.pair.reason, "The value file cannot be opened: Path not found.");
}

}  // namespace
}  // namespace kelvoran
