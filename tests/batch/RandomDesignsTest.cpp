// Seeded random designs that the form accepts, made as kelvoran-design makes
// them: each gets its whole check without a stop, trips at its trigger point
// up to snapping, and its best pair is no worse than its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "batch/BatchDesign.h"
#include "design/StandardValues.h"
#include "design/ValueFiles.h"
#include "platform/drive/DriveFolder.h"
#include "screen/NumberFormat.h"

namespace kelvoran::testing {
namespace {

// A random accepted entry for each prompt, each rounded to four places as
// its text shows it.
BatchOptions randomDesign(std::mt19937& random) {
  auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  BatchOptions options;
  options.kind = &triggerKinds[random() % 2];
  const double freq = std::exp(uniform(std::log(10.0), std::log(112e6)));
  const bool ne531n = freq <= 2e6;
  const double vin = uniform(0.05, ne531n ? 42 : 35);
  const double vccMin = ne531n ? (vin >= 4 ? vin + 1 : 5) : (vin >= 0.5 ? vin + 2.5 : 3);
  const double vccMax = ne531n ? 22 : 20;
  const double vcc = vccMin >= (ne531n ? 21 : 17.5) ? vccMax : uniform(vccMin, vccMax);
  const double trig = uniform(0.01, vin / 2);
  auto text = [](double value) {
    char out[32];
    std::snprintf(out, sizeof out, "%.4f", value);
    return std::strtod(out, nullptr);
  };
  options.freq = text(freq);
  options.vin = text(vin);
  options.vcc = text(vcc);
  options.trig = text(trig);
  const double tolerances[] = {1, 5, 10, 0};
  options.tolerance = tolerances[random() % 4];
  return options;
}

// The largest ratio between neighbouring positive values of a bundled file,
// less 1: how far snapping each resistor can move a trip point.
double stepOf(const std::string& dosPath) {
  DriveFolder drive(KELVORAN_BUNDLED_DRIVE_C);
  OpenedRecords opened = drive.openRecords(dosPath);
  double step = 0, previous = 0;
  for (float value : readStandardValues(*opened.file)) {
    if (previous > 0) step = std::max(step, value / previous - 1);
    previous = value;
  }
  return step;
}

TEST(RandomDesigns, EachGetsItsWholeCheckAndTheCheckHoldsTogether) {
  std::mt19937 random(20261223);
  DriveFolder drive(KELVORAN_BUNDLED_DRIVE_C);
  int checked = 0, snapped = 0;
  for (int i = 0; i < 300; ++i) {
    const BatchOptions options = randomDesign(random);
    const std::string name = std::to_string(*options.freq) + " Hz " + std::to_string(*options.vin) +
                             " Vpk-pk " + std::to_string(*options.vcc) + " V trig " +
                             std::to_string(*options.trig) + " tol " +
                             std::to_string(*options.tolerance);
    const EnteredDesign entered = enterBatchParameters(options);
    if (!entered.record) continue;  // rounded to the text, a value can fall just outside
    ++checked;
    BatchResult result;
    ASSERT_NO_THROW(result = runBatchDesign(*options.kind, *entered.record, drive)) << name;
    const DesignCheck& check = result.check;
    const CheckInput& in = result.input;

    ASSERT_TRUE(check.trip || result.record.r2 == 0) << name;
    if (check.trip) {
      // With R1 of 0 every corner trips at vsat, up to rounding.
      EXPECT_LE(check.trip->spread.low, check.trip->vth * (1 + 1e-12)) << name;
      EXPECT_GE(check.trip->spread.high, check.trip->vth * (1 - 1e-12)) << name;
      EXPECT_GT(check.trip->vth, 0) << name;
    }
    // Sized for the real swing, the snapped pair trips at the trigger point
    // up to the file's step, wherever the swing can reach it.
    const bool reachable = swingReachesTrig(*in.circuit, check.vsat, in.trig);
    if (reachable) {
      ++snapped;
      ASSERT_TRUE(check.trip) << name;
      EXPECT_LE(std::abs(check.trip->vth - in.trig),
                stepOf(valueFileFor(result.record.tolerance)) * in.trig)
          << name;
    }
    ASSERT_EQ(check.pair.outcome, StandardPair::Outcome::found) << name << check.pair.reason;
    // The best pair is never worse than the design's own where that is a
    // pair of positive values drawing a current in the band.
    const double ownCurrent = in.circuit->dividerCurrent(check.vsat, in.trig, in.r1, in.r2);
    if (check.trip && in.r1 > 0 && in.r2 > 0 && ownCurrent >= pairCurrentLow &&
        ownCurrent <= pairCurrentHigh) {
      EXPECT_LE(std::abs(check.pair.errorVolts), std::abs(check.trip->errorVolts) + 1e-9 * in.trig)
          << name;
    }
    EXPECT_GE(check.pair.current, pairCurrentLow) << name;
    EXPECT_LE(check.pair.current, pairCurrentHigh) << name;
    EXPECT_EQ(result.side.cell(1, 15).ch, 'D') << name;  // the title is there
    EXPECT_EQ(result.page.width, 640) << name;
  }
  EXPECT_GT(checked, 250);
  EXPECT_GT(snapped, 200);
}

}  // namespace
}  // namespace kelvoran::testing
