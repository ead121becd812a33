// The triggers with a reference: resistances for two thresholds worked out
// by hand, the refusals, and the best set against an exhaustive search.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

#include "design/ThresholdCheck.h"
#include "design/ThresholdCircuit.h"
#include "design/ThresholdSearch.h"

namespace kelvoran {
namespace {

struct SizingCase {
  const char* name;
  bool inverts;
  Supplies supplies;
  OutputLevels levels;
  Thresholds asked;
  bool reference;
  double r1, r2, r3, r4;  // 0 where absent
  double referenceVolts;
};

void PrintTo(const SizingCase& c, std::ostream* os) {
  *os << c.name;
}

// Worked by hand: inverting, k = hysteresis / swing, reference (VL - VOL k) /
// (1 - k), R1 + Rt = swing / 2 / 40 uA split (1 - k) : k, R2 = Rt span /
// (vcc - ref), R3 = Rt span / (ref - vee); noninverting, R1 = hysteresis / 2
// / 40 uA, R2 = swing / 2 / 40 uA, reference (VH + VOL m) / (1 + m), R3 =
// (vcc - ref) / 40 uA, R4 = (ref - vee) / 40 uA.
const SizingCase sizings[] = {
    // k = 1/4.8, ref = (2 - 0.1/4.8) / (3.8/4.8) = 2.5; R1 + Rt = 60k.
    {"InvertingFiveVoltSingleSupply",
     true,
     {5, 0},
     {4.9, 0.1},
     {3, 2},
     true,
     47500,
     25000,
     25000,
     0,
     2.5},
    // m = 2/11.8, ref = (7 + 0.1 m) / (1 + m) = 6.
    {"NoninvertingTwelveVoltSingleSupply",
     false,
     {12, 0},
     {11.9, 0.1},
     {7, 5},
     true,
     25000,
     147500,
     150000,
     150000,
     6},
    // k = 5/33, ref = 57.5/28, R1 + Rt = 247.5k: R1 210k, Rt 37.5k,
    // R2 = 750k x 28 / 362.5, R3 = 21M / 197.5.
    {"InvertingAsymmetricDualRail",
     true,
     {15, -5},
     {14.9, -4.9},
     {4, 1},
     true,
     210000,
     750000.0 * 28 / 362.5,
     21e6 / 197.5,
     0,
     57.5 / 28},
    // The form's own: R2 = 2 / 40 uA, R1 = (14 - 2) / 40 uA, no R3.
    {"InvertingSymmetricIsTheFormsCircuit",
     true,
     {15, -15},
     {14, -14},
     {2, -2},
     false,
     300000,
     50000,
     0,
     0,
     0},
    // The worked example: R1 = 1 / 40 uA, R2 = 5.4 / 40 uA, - input at ground.
    {"NoninvertingSymmetricIsTheFormsCircuit",
     false,
     {12, -12},
     {5.4, -5.4},
     {1, -1},
     false,
     25000,
     135000,
     0,
     0,
     0},
};

class ThresholdSizing : public ::testing::TestWithParam<SizingCase> {};

INSTANTIATE_TEST_SUITE_P(HandWorked, ThresholdSizing, ::testing::ValuesIn(sizings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ThresholdSizing, TakesTheHandWorkedResistancesAndSwitchesWhereAsked) {
  const SizingCase& c = GetParam();
  const auto sized = sizeThresholdCircuit(c.inverts, c.supplies, c.levels, c.asked);
  ASSERT_TRUE(std::holds_alternative<SizedCircuit>(sized)) << std::get<std::string>(sized);
  const SizedCircuit& circuit = std::get<SizedCircuit>(sized);
  EXPECT_EQ(circuit.wiring.reference, c.reference);
  EXPECT_NEAR(circuit.targets.r1, c.r1, c.r1 * 1e-9);
  EXPECT_NEAR(circuit.targets.r2, c.r2, c.r2 * 1e-9);
  EXPECT_EQ(circuit.targets.r3.has_value(), c.r3 != 0);
  if (c.r3 != 0) {
    EXPECT_NEAR(*circuit.targets.r3, c.r3, c.r3 * 1e-9);
  }
  EXPECT_EQ(circuit.targets.r4.has_value(), c.r4 != 0);
  if (c.r4 != 0) {
    EXPECT_NEAR(*circuit.targets.r4, c.r4, c.r4 * 1e-9);
  }
  EXPECT_NEAR(circuit.reference, c.referenceVolts, 1e-9);
  const Thresholds got = thresholdsOf(circuit.wiring, c.supplies, c.levels, circuit.targets);
  EXPECT_NEAR(got.high, c.asked.high, 1e-9);
  EXPECT_NEAR(got.low, c.asked.low, 1e-9);
}

TEST(ThresholdCircuit, SwitchesAtTheNodesWeightedMeanWithStandardValues) {
  // 5 V single supply, R1 47.5k, R2 = R3 = 24.9k: the + node is
  // (Vout / 47.5k + 5 / 24.9k) / (1/47.5k + 2/24.9k).
  const Wiring wiring{true, true};
  const ResistorSet set{47500, 24900, 24900, std::nullopt};
  const Thresholds got = thresholdsOf(wiring, {5, 0}, {4.9, 0.1}, set);
  const double g = 1 / 47500.0 + 2 / 24900.0;
  EXPECT_NEAR(got.high, (4.9 / 47500 + 5 / 24900.0) / g, 1e-12);
  EXPECT_NEAR(got.high, 2.99842, 1e-5);
  EXPECT_NEAR(got.low, 2.00158, 1e-5);
}

struct RefusalCase {
  const char* name;
  bool inverts;
  Supplies supplies;
  OutputLevels levels;
  Thresholds asked;
  const char* says;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

const RefusalCase refusals[] = {
    {"HysteresisAsWideAsTheSwing", true, {5, 0}, {4.9, 0.1}, {4.9, 0.1}, "hysteresis"},
    {"RisingBelowFalling", false, {12, 0}, {11.9, 0.1}, {5, 7}, "must lie above"},
    // ref = (0.01 - 0.1 k) / (1 - k) with k = 0.8 / 4.8: below ground.
    {"InvertingReferenceBelowTheNegativeRail",
     true,
     {5, 0},
     {4.9, 0.1},
     {0.81, 0.01},
     "outside the rails"},
    // m = 1 / 19.8, ref = (17 - 4.9 m) / (1 + m) = 15.95 V, above 15 V.
    {"NoninvertingReferenceAboveThePositiveRail",
     false,
     {15, -5},
     {14.9, -4.9},
     {17, 16},
     "outside the rails"},
};

class ThresholdRefusal : public ::testing::TestWithParam<RefusalCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, ThresholdRefusal, ::testing::ValuesIn(refusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ThresholdRefusal, GivesTheReason) {
  const RefusalCase& c = GetParam();
  const auto sized = sizeThresholdCircuit(c.inverts, c.supplies, c.levels, c.asked);
  ASSERT_TRUE(std::holds_alternative<std::string>(sized));
  EXPECT_NE(std::get<std::string>(sized).find(c.says), std::string::npos)
      << std::get<std::string>(sized);
}

// E12 over three decades: small enough to search every set.
std::vector<double> e12() {
  const double base[] = {1.0, 1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7, 5.6, 6.8, 8.2};
  std::vector<double> values;
  for (double decade : {1e3, 1e4, 1e5}) {
    for (double b : base) values.push_back(std::round(b * decade));
  }
  return values;
}

// The least miss over every set of the values whose currents lie in the band.
double exhaustiveMiss(const ThresholdProblem& p, const std::vector<double>& values) {
  double least = INFINITY;
  const bool divider = p.wiring.reference && !p.wiring.inverts;
  const std::vector<double> none{0};
  for (double r1 : values) {
    for (double r2 : values) {
      for (double r3 : p.wiring.reference ? values : none) {
        for (double r4 : divider ? values : none) {
          ResistorSet set{r1, r2, std::nullopt, std::nullopt};
          if (r3 != 0) set.r3 = r3;
          if (r4 != 0) set.r4 = r4;
          const SetCurrents i = currentsOf(p.wiring, p.supplies, p.levels, p.asked, set);
          const auto in = [](double a) { return a >= 20e-6 && a <= 80e-6; };
          if (!in(i.feedback) || (divider && !in(i.reference))) continue;
          least = std::min(least, thresholdMiss(p, set));
        }
      }
    }
  }
  return least;
}

struct SearchCase {
  const char* name;
  ThresholdProblem problem;
};

void PrintTo(const SearchCase& c, std::ostream* os) {
  *os << c.name;
}

const SearchCase searches[] = {
    {"InvertingSingleSupply", {{true, true}, {5, 0}, {4.9, 0.1}, {3, 2}, 0.1}},
    {"InvertingAsymmetricDualRail", {{true, true}, {15, -5}, {14.9, -4.9}, {4, 1}, 0.1}},
    {"NoninvertingSingleSupply", {{false, true}, {12, 0}, {11.9, 0.1}, {7, 5}, 0.1}},
    {"InvertingWithoutReference", {{true, false}, {12, -12}, {11, -11}, {0.5, -0.5}, 0.1}},
};

class BestSet : public ::testing::TestWithParam<SearchCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, BestSet, ::testing::ValuesIn(searches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(BestSet, MissesNoMoreThanAnExhaustiveSearchOfEverySet) {
  const ThresholdProblem& p = GetParam().problem;
  const std::vector<double> values = e12();
  const std::optional<ResistorSet> best = bestSet(p, values);
  ASSERT_TRUE(best);
  EXPECT_NEAR(thresholdMiss(p, *best), exhaustiveMiss(p, values), 1e-12);
}

TEST(ChooseSet, KeepsTheNearestValuesWithinTheToleranceAndSearchesOtherwise) {
  // Inverting +-12 V, +-11 V out, trigger 0.5 V, 5 %: the nearest values
  // 270k and 12k switch at 11 x 12 / 282 = 0.468 V, 6.4 % low.
  const ThresholdProblem p{{true, false}, {12, -12}, {11, -11}, {0.5, -0.5}, 0.05};
  const std::vector<double> values = e12();
  const ChosenSet missed = chooseSet(p, {262500, 12500, std::nullopt, std::nullopt}, values);
  EXPECT_EQ(missed.nearest.r1, 270000);
  EXPECT_EQ(missed.nearest.r2, 12000);
  EXPECT_TRUE(missed.nearestMissed);
  EXPECT_TRUE(missed.bestUsed);
  EXPECT_TRUE(withinTolerance(p, missed.chosen));
  const ThresholdCheck check = checkThresholds(p, missed, {1000, 5, 0}, {});
  ASSERT_EQ(check.notes.size(), 1u);
  EXPECT_NE(check.notes[0].find("0.4681 V"), std::string::npos) << check.notes[0];

  // 2 V: R2 50k snaps to 47k, R1 300k is listed? 330k: 11 x 47 / 377 =
  // 1.371, far off; 2 V asked with targets 50k and 225k: 47k / 220k give
  // 11 x 47 / 267 = 1.936 V, 3.2 % low, within 5 %.
  const ThresholdProblem q{{true, false}, {12, -12}, {11, -11}, {2, -2}, 0.05};
  const ChosenSet kept = chooseSet(q, {225000, 50000, std::nullopt, std::nullopt}, values);
  EXPECT_FALSE(kept.bestUsed);
  EXPECT_EQ(kept.chosen.r1, 220000);
  EXPECT_EQ(kept.chosen.r2, 47000);
}

TEST(ThresholdCheck, SpreadsOverEveryCornerAndWarnsWhereTheInputFallsShort) {
  // R1 = R2 = R3 = 10k on 5 V single supply, output 5 / 0: thresholds 10/3
  // and 5/3 V. At 10 % the rising one is greatest with R1 and R3 at 9k and
  // R2 at 11k: 5 (2/9) / (2/9 + 1/11) = 3.548 V; the falling one least with
  // R3 at 11k and R1, R2 at 9k: 5 (1/11) / (1/11 + 2/9) = 1.452 V.
  const ThresholdProblem p{{true, true}, {5, 0}, {5, 0}, {10.0 / 3, 5.0 / 3}, 0.1};
  ChosenSet choice;
  choice.chosen = choice.nearest = {10000, 10000, 10000, std::nullopt};
  const ThresholdCheck check = checkThresholds(p, choice, {1000, 2, 2.5}, {});
  const double high = 5 * (2 / 9e3) / (2 / 9e3 + 1 / 11e3);
  EXPECT_NEAR(check.spreadHigh.high, high, 1e-12);
  EXPECT_NEAR(check.thresholds.high, 10.0 / 3, 1e-12);
  EXPECT_NEAR(check.spreadLow.low, 5 * (1 / 11e3) / (1 / 11e3 + 2 / 9e3), 1e-12);
  // The input runs 1.5 to 3.5 V: past both thresholds, but not past their
  // spread.
  ASSERT_EQ(check.warnings.size(), 2u);
  EXPECT_NE(check.warnings[0].find("may never switch."), std::string::npos) << check.warnings[0];
  EXPECT_NE(check.warnings[1].find("may never switch back"), std::string::npos)
      << check.warnings[1];
  // An input of 1 V pk-pk about 2.5 V reaches neither.
  const ThresholdCheck short_ = checkThresholds(p, choice, {1000, 1, 2.5}, {});
  ASSERT_EQ(short_.warnings.size(), 2u);
  EXPECT_NE(short_.warnings[0].find("never switches."), std::string::npos);
  EXPECT_NE(short_.warnings[1].find("never switches back"), std::string::npos);
}

}  // namespace
}  // namespace kelvoran
