// The pair a design uses, on the bundled value files: the nearest values,
// or the best pair where those miss the trigger point by more than the
// tolerance and the swing can reach it.
#include "design/PairInUse.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "design/DesignCheckSearch.h"
#include "design/TriggerDesign.h"
#include "platform/drive/DriveFolder.h"
#include "platform/scripted/ScriptedDevice.h"

namespace kelvoran {
namespace {

struct PairCase {
  const char* name;
  const TriggerCircuit* circuit;
  const char* ic1;
  float vcc, trig, tolerance, swingLimit;
  float r1, r2;                      // the pair the record ends with
  std::optional<double> vth;         // its trip point
  std::optional<NearestValues> was;  // the nearest values it replaced
  const char* note;                  // the check's note, or nullptr
};

void PrintTo(const PairCase& c, std::ostream* os) {
  *os << c.name;
}

const PairCase pairCases[] = {
    // Inverting, 50 kHz, 5 V pk-pk, 12 V, 0.5 V, 5 %: vsat (12 - 1) = 11.
    // R2 = 0.5 / 40 uA = 12 500, half-way between 12 k and 13 k: the lower;
    // R1 = 10.5 / 40 uA = 262 500: 270 k. They trip at 11 x 12 / 282 =
    // 0.46809 V, -6.38 %. R1 = 21 R2 trips at 0.5: 270 k / 13 k trips at
    // 11 x 13 / 283 = 0.50530 V (38.9 uA), nearer than 510 k / 24 k
    // (0.49438 V); 130 k / 6.2 k (0.50073 V) draws 80.8 uA, outside.
    {"InvertingFiftyKilohertz", &invertingCircuit, "NE531N", 12, 0.5f, 5, 22, 270000, 13000,
     11.0 * 13000 / 283000, NearestValues{270000, 12000, 11.0 * 12000 / 282000, -6.382978723},
     "The nearest values 270 k\xEA and 12 k\xEA trip at 0.4681 V (-6.4 %): the best pair is used."},
    // Noninverting, 5 MHz, 2 V pk-pk, 12 V, 1 V, 10 %: the OP-42FZ swings
    // 10.8 V here, vsat 5.4. R1 = 25 000: 27 k (2 000 above against 3 000
    // below); R2 = 5.4 / 40 uA = 135 000, half-way between 120 k and 150 k:
    // the lower. 5.4 x 27 / 120 = 1.215 V, +21.5 %, above the 1 V peak.
    // 22 k / 120 k and 33 k / 180 k both trip at 5.4 x 11 / 60 = 0.99 V; 22 k
    // draws 1 / 22 k = 45.5 uA, nearer 40 uA than 30.3 uA.
    {"NoninvertingFiveMegahertz", &noninvertingCircuit, "OP-42FZ", 12, 1, 10, 10.8f, 22000, 120000,
     5.4 * 22000 / 120000, NearestValues{27000, 120000, 5.4 * 27000 / 120000, 21.5},
     "The nearest values 27 k\xEA and 120 k\xEA trip at 1.215 V (+21.5 %): the best pair is used."},
    // The worked example: 300 k / 51 k trips at 14 x 51 / 351 = 2.0342 V,
    // +1.7 %, within 5 %: the nearest values stand.
    {"WorkedExampleWithinItsTolerance", &invertingCircuit, "NE531N", 15, 2, 5, 42, 300000, 51000,
     14.0 * 51000 / 351000, std::nullopt, nullptr},
    // vsat 1.5 cannot reach a 2 V trigger point: R1 is sized 0, the nearest
    // values (0 and 51 k) trip at vsat, -25 %, and stand.
    {"SwingBelowTheTriggerPoint", &invertingCircuit, "NE531N", 15, 2, 5, 3, 0, 51000, 1.5,
     std::nullopt, nullptr},
    // Noninverting 1 %, vcc 15, trig 2: R1 49.9 k, R2 (14 / 40 uA = 350 000)
    // 348 k: 14 x 49.9 / 348 = 2.0075 V, +0.37 %: they stand.
    {"NoninvertingOnePercentWithin", &noninvertingCircuit, "NE531N", 15, 2, 1, 42, 49900, 348000,
     14.0 * 49900 / 348000, std::nullopt, nullptr},
};

class PairInUse : public ::testing::TestWithParam<PairCase> {};

INSTANTIATE_TEST_SUITE_P(Designs, PairInUse, ::testing::ValuesIn(pairCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PairInUse, IsTheNearestValuesUnlessTheyMissTheTriggerPoint) {
  const PairCase& c = GetParam();
  DriveFolder drive(KELVORAN_BUNDLED_DRIVE_C);
  Screens screens;
  ScriptedDevice device{screens, {}};
  Session session{DesignRecord{}, screens, device, drive};
  DesignRecord& record = session.record;
  record.ic1 = c.ic1;
  record.vcc = c.vcc;
  record.vin = 2 * c.trig;
  record.trig = c.trig;
  record.tolerance = c.tolerance;
  record.swingLimit = c.swingLimit;

  designTrigger(session, *c.circuit);
  CheckInput in = checkInputFrom(record, *c.circuit);
  const DesignCheck check = checkRecordedDesign(session, in);
  EXPECT_EQ(in.r1, c.r1);
  EXPECT_EQ(in.r2, c.r2);
  EXPECT_EQ(record.r1, c.r1);
  EXPECT_EQ(record.r2, c.r2);
  ASSERT_TRUE(check.trip);
  EXPECT_NEAR(check.trip->vth, *c.vth, 1e-12);
  ASSERT_EQ(check.replaced.has_value(), c.was.has_value());
  if (c.was) {
    EXPECT_EQ(check.replaced->r1, c.was->r1);
    EXPECT_EQ(check.replaced->r2, c.was->r2);
    EXPECT_NEAR(check.replaced->vth, c.was->vth, 1e-12);
    EXPECT_NEAR(check.replaced->errorPercent, c.was->errorPercent, 1e-6);
    EXPECT_TRUE(check.pair.sameAsDesign);
    ASSERT_EQ(check.notes.size(), 1u);
    EXPECT_EQ(check.notes[0], c.note);
  } else {
    EXPECT_TRUE(check.notes.empty());
  }
}

// The check's figures for a design of the given nearest values and swing.
CheckInput nearest(const TriggerCircuit& circuit, double r1, double r2, double vout, double trig,
                   double tolerance) {
  CheckInput in;
  in.circuit = &circuit;
  in.r1 = r1, in.r2 = r2, in.vout = vout, in.vin = 2 * trig, in.trig = trig;
  in.tolerance = tolerance;
  return in;
}

TEST(BestPairReplaces, TheToleranceIsTheLargestMissThatStands) {
  // Noninverting, vsat 1, trig 1: R1 / R2 is the trip point itself.
  const auto replaces = [](double r1, double r2, double tolerance) {
    const CheckInput in = nearest(noninvertingCircuit, r1, r2, 2, 1, tolerance);
    DesignCheck check = checkDesign(in);
    check.pair.outcome = StandardPair::Outcome::found;  // a pair that trips at 1 V exactly
    check.pair.errorVolts = 0;
    return bestPairReplaces(in, check);
  };
  EXPECT_FALSE(replaces(1050, 1000, 5));  // +5 %, the tolerance
  EXPECT_TRUE(replaces(1051, 1000, 5));   // +5.1 %
  EXPECT_FALSE(replaces(950, 1000, 5));   // -5 %
  EXPECT_TRUE(replaces(949, 1000, 5));
  EXPECT_FALSE(replaces(1090, 1000, 10));  // 9 % within the 10 % file
  EXPECT_TRUE(replaces(1020, 1000, 1));    // 2 % beyond the 1 % file
}

TEST(BestPairReplaces, TheNearestValuesStandWhereTheBestPairIsNoNearer) {
  const CheckInput in = nearest(noninvertingCircuit, 1200, 1000, 2, 1, 5);  // +20 %
  DesignCheck check = checkDesign(in);
  check.pair.outcome = StandardPair::Outcome::found;
  check.pair.errorVolts = -0.2;  // as far, below
  EXPECT_FALSE(bestPairReplaces(in, check));
  check.pair.outcome = StandardPair::Outcome::noneInBand;
  check.pair.errorVolts = 0;
  EXPECT_FALSE(bestPairReplaces(in, check));
}

}  // namespace
}  // namespace kelvoran
