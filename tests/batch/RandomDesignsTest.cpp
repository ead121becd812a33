// Seeded random designs that the form accepts, made as kelvoran-design makes
// them: each gets its whole check without a stop, and the check holds
// together.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "batch/BatchDesign.h"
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
  options.type = random() % 2 ? TriggerType::inverting : TriggerType::noninverting;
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

TEST(RandomDesigns, EachGetsItsWholeCheckAndTheCheckHoldsTogether) {
  std::mt19937 random(20261223);
  DriveFolder drive(KELVORAN_BUNDLED_DRIVE_C);
  int checked = 0;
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
    ASSERT_NO_THROW(result = runBatchDesign(*entered.record, drive)) << name;
    const DesignCheck& check = result.check;

    ASSERT_TRUE(check.vth || result.record.r2 == 0) << name;
    if (check.vth) {
      EXPECT_LE(check.spread.low, *check.vth) << name;
      EXPECT_GE(check.spread.high, *check.vth) << name;
      EXPECT_GT(*check.vth, 0) << name;
    }
    // With R2 kept, the nearest R1 gives the nearest trip point there is.
    if (options.type == TriggerType::noninverting && check.vth &&
        check.pair.outcome == StandardPair::Outcome::found) {
      EXPECT_LE(std::abs(*check.pair.vth - result.input.trig),
                std::abs(*check.vth - result.input.trig) * (1 + 1e-6) + 1e-9)
          << name;
    }
    EXPECT_NE(check.pair.outcome, StandardPair::Outcome::notSearched) << name << check.pair.reason;
    EXPECT_EQ(result.side.cell(1, 15).ch, 'D') << name;  // the title is there
    EXPECT_EQ(result.page.width, 640) << name;
  }
  EXPECT_GT(checked, 250);
}

}  // namespace
}  // namespace kelvoran::testing
