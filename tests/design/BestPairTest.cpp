// The best-pair search held against the plain search that tries every
// ordered pair, on the bundled value files and on seeded random files full of
// repeated values and equal ratios, where the rule for ties decides.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "BundledValues.h"
#include "design/DesignCheck.h"
#include "design/StandardValues.h"
#include "platform/drive/DriveFolder.h"
#include "screen/Cp437.h"
#include "screen/NumberFormat.h"

namespace kelvoran {

using testing::bundledValues;
namespace {

// The referee: every ordered pair of positive values in file order, the
// current in the band, the nearest trip point (a billionth of trig counts
// as equally near), then the current nearer 40 uA, then the first found.
StandardPair everyPair(const CheckInput& in, const std::vector<double>& values) {
  const double vsat = in.vout / 2;
  const double tie = 1e-9 * in.trig;
  StandardPair best;
  best.outcome = StandardPair::Outcome::noneInBand;
  double bestDistance = 0;
  for (double r1 : values) {
    if (!(r1 > 0)) continue;
    for (double r2 : values) {
      if (!(r2 > 0)) continue;
      const double current = in.circuit->dividerCurrent(vsat, in.trig, r1, r2);
      if (current < 20e-6 || current > 80e-6) continue;
      const double vth = *in.circuit->tripPoint(vsat, r1, r2);
      const double distance = std::abs(vth - in.trig);
      const bool found = best.outcome == StandardPair::Outcome::found;
      const bool nearer = !found || distance < bestDistance - tie;
      const bool asNear = found && std::abs(distance - bestDistance) <= tie;
      if (!nearer && !(asNear && std::abs(current - 40e-6) < std::abs(best.current - 40e-6))) {
        continue;
      }
      best.outcome = StandardPair::Outcome::found;
      best.r1 = r1, best.r2 = r2, best.vth = vth, best.current = current;
      bestDistance = distance;
    }
  }
  return best;
}

// Deterministic on every standard library: the engine's raw numbers only.
class Draw {
 public:
  explicit Draw(std::uint32_t seed) : engine_(seed) {}
  double unit() { return engine_() / 4294967296.0; }  // [0, 1)
  std::size_t below(std::size_t n) { return std::size_t(unit() * double(n)); }
  double between(double low, double high) { return low + (high - low) * unit(); }

 private:
  std::mt19937 engine_;
};

CheckInput designFor(const TriggerCircuit& circuit, double vout, double trig) {
  CheckInput in;
  in.circuit = &circuit;
  in.vout = vout;
  in.trig = trig;
  in.vin = 2 * trig;
  in.tolerance = 5;
  return in;
}

void expectSameChoice(const CheckInput& in, const std::vector<double>& values,
                      const std::string& what) {
  const StandardPair want = everyPair(in, values);
  const StandardPair got = bestPair(in, values);
  ASSERT_EQ(got.outcome, want.outcome) << what;
  if (want.outcome != StandardPair::Outcome::found) return;
  EXPECT_EQ(got.r1, want.r1) << what;
  EXPECT_EQ(got.r2, want.r2) << what;
  EXPECT_EQ(got.vth, want.vth) << what;
  EXPECT_EQ(got.current, want.current) << what;
}

const TriggerCircuit* const circuits[] = {&invertingCircuit, &noninvertingCircuit};

TEST(BestPairSearch, ChoosesAsTryingEveryPairDoesOnTheBundledFiles) {
  for (const char* file : {"1RESARY.DAT", "5RESARY.DAT", "10RESARY.DAT"}) {
    const std::vector<double> values = bundledValues(file);
    ASSERT_GT(values.size(), 50u) << file;
    Draw draw(7);
    for (const TriggerCircuit* circuit : circuits) {
      for (int n = 0; n < 40; ++n) {
        // Swings of the form's range, trigger points from a millivolt to
        // beyond the swing, and round figures where equal ratios tie.
        const double vout = n % 4 == 0 ? 28 : std::round(draw.between(3, 42) * 10) / 10;
        const double trig = n % 4 == 0 ? 2 : std::exp(draw.between(std::log(1e-3), std::log(25)));
        const CheckInput in = designFor(*circuit, vout, trig);
        expectSameChoice(in, values,
                         std::string(file) + " vout " + std::to_string(vout) + " trig " +
                             std::to_string(trig) + (circuit->inverts ? " inverting" : ""));
      }
    }
  }
}

// A random ascending file: E12 figures over a few decades (so that many
// pairs share a ratio), repeated values, now and then a zero or a negative
// value at the start and values that no series holds.
std::vector<double> randomFile(Draw& draw) {
  static const double e12[] = {1.0, 1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7, 5.6, 6.8, 8.2};
  std::vector<double> values;
  const std::size_t count = 5 + draw.below(150);
  for (std::size_t i = 0; i < count; ++i) {
    const double decade = std::pow(10.0, double(2 + draw.below(5)));
    const double figure = draw.unit() < 0.8 ? e12[draw.below(12)] : draw.between(1, 10);
    values.push_back(figure * decade);
    if (draw.unit() < 0.1) values.push_back(values.back());
  }
  if (draw.unit() < 0.3) values.push_back(0);
  if (draw.unit() < 0.2) values.push_back(-draw.between(1, 1e6));
  std::sort(values.begin(), values.end());
  return values;
}

TEST(BestPairSearch, ChoosesAsTryingEveryPairDoesOnRandomFiles) {
  Draw draw(20240611);
  for (int n = 0; n < 600; ++n) {
    const std::vector<double> values = randomFile(draw);
    const TriggerCircuit& circuit = *circuits[draw.below(2)];
    // Round swings and trigger points, so that exact ratios occur.
    const double vout = double(2 + draw.below(40));
    const double trig = draw.unit() < 0.5 ? double(1 + draw.below(10)) / 4 : draw.between(1e-3, 20);
    expectSameChoice(designFor(circuit, vout, trig), values,
                     "case " + std::to_string(n) + " vout " + std::to_string(vout) + " trig " +
                         std::to_string(trig) + (circuit.inverts ? " inverting" : ""));
  }
}

TEST(BestPairSearch, OfPairsOfOneRatioTakesTheCurrentNearest40MicroamperesThenTheFirst) {
  // Noninverting, vsat 1, trig 0.5: every pair with R2 = 2 R1 trips at 0.5
  // exactly. R1 12.5 k draws 40 uA itself; 10 k (50 uA) and 15 k (33.3 uA)
  // come before and after it and are farther from 40 uA; 12.5 k is listed
  // twice.
  const std::vector<double> values{10000, 12500, 12500, 15000, 20000, 25000, 30000};
  const StandardPair pair = bestPair(designFor(noninvertingCircuit, 2, 0.5), values);
  ASSERT_EQ(pair.outcome, StandardPair::Outcome::found);
  EXPECT_EQ(pair.r1, 12500);
  EXPECT_EQ(pair.r2, 25000);
  EXPECT_EQ(pair.current, 0.5 / 12500);
  // Inverting, vsat 6, trig 2: R1 = 2 R2 at 100 k / 50 k (40 uA exactly)
  // against 60 k / 30 k (66.7 uA) and 200 k / 100 k (20 uA).
  const std::vector<double> more{30000, 50000, 60000, 100000, 200000};
  const StandardPair inv = bestPair(designFor(invertingCircuit, 12, 2), more);
  EXPECT_EQ(inv.r1, 100000);
  EXPECT_EQ(inv.r2, 50000);
}

TEST(BestPairSearch, TripPointsWithinABillionthOfTrigAreEquallyNear) {
  // Noninverting, vsat 1, trig 0.5 (a tie is 0.5 nV), R1 12.5 k (40 uA for
  // every R2): R2 24 999.9999 trips 2.0 nV above trig, 24 999.99992 1.6 nV
  // above it. Equally near, with the same current: the first stays.
  const std::vector<double> values{12500, 24999.9999, 24999.99992, 30000};
  const StandardPair pair = bestPair(designFor(noninvertingCircuit, 2, 0.5), values);
  EXPECT_EQ(pair.r1, 12500);
  EXPECT_EQ(pair.r2, 24999.9999);
  // 24 999.99995 trips 1.0 nV above: nearer by more than a tie.
  const StandardPair nearer =
      bestPair(designFor(noninvertingCircuit, 2, 0.5), {12500, 24999.9999, 24999.99995, 30000});
  EXPECT_EQ(nearer.r2, 24999.99995);
}

TEST(BestPairSearch, EndsWhenItsPaceThrows) {
  std::vector<double> values;
  for (int n = 1; n <= 5000; ++n) values.push_back(1000.0 * n);
  int paced = 0;
  struct Stop {};
  EXPECT_THROW(bestPair(designFor(invertingCircuit, 20, 2), values,
                        [&] {
                          if (++paced == 2) throw Stop{};
                        }),
               Stop);
  EXPECT_EQ(paced, 2);
}

}  // namespace
}  // namespace kelvoran
