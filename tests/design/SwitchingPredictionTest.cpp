// Where the output switches, held against cases worked out by hand: an op-amp
// so fast that only one of its figures matters, so that the crossing
// follows from the circuit alone.
#include "design/SwitchingPrediction.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "design/DesignCheck.h"
#include "screen/Cp437.h"

namespace kelvoran {
namespace {

constexpr double pi = std::numbers::pi;

// Decides at once and turns the output in no time: a gain of 1e9 with a
// gain-bandwidth of 1e15 Hz, and a slew rate of 1e12 V/s.
OpAmpDynamics instantaneous() {
  OpAmpDynamics d;
  d.openLoopGain = 1e9;
  d.gainBandwidth = 1e15;
  d.slewRate = 1e12;
  return d;
}

OpAmpDynamics withSlew(double slewRate) {
  OpAmpDynamics d = instantaneous();
  d.slewRate = slewRate;
  return d;
}

OpAmpDynamics withOffset(double offset) {
  OpAmpDynamics d = instantaneous();
  d.inputOffset = offset;
  return d;
}

OpAmpDynamics withRout(double rout) {
  OpAmpDynamics d = instantaneous();
  d.outputResistance = rout;
  return d;
}

// 1e5 and 1 Hz: 2 pi x 1 Hz x a few volts of overdrive moves the output by
// millivolts in the millisecond of a 1 kHz period.
OpAmpDynamics tooSlow() {
  OpAmpDynamics d;
  d.openLoopGain = 1e5;
  d.gainBandwidth = 1;
  d.slewRate = 35e6;
  return d;
}

// The input 8 sin(2 pi f t) where it crosses vth rising, then `delay` on.
double levelAfter(double vth, double delay, double peak = 8, double freq = 1) {
  return peak * std::sin(std::asin(vth / peak) + 2 * pi * freq * delay);
}

struct PredictionCase {
  const char* name;
  SwitchingCircuit circuit;
  std::optional<double> up, down;  // nothing: never crosses
  double within;                   // V
  std::optional<double> delay;     // of both edges, s
};

void PrintTo(const PredictionCase& c, std::ostream* os) {
  *os << c.name;
}

// Inverting R1 = R2 = 10k on +-10 V trips at +-5 V; noninverting 10k / 20k
// does too. The input is 8 V peak at 1 Hz: a step of the integration moves
// it by at most 2 pi 8 / 4000 = 12.6 mV, and an output that turns in no time
// turns within a step and a half of the decision.
SwitchingCircuit circuit(const TriggerCircuit& trigger, double r2, OpAmpDynamics dynamics,
                         double peak = 8, double freq = 1) {
  return symmetricSwitchingCircuit(trigger, 10000, r2, 10, 5, peak, freq, dynamics);
}

// A single-supply inverting trigger drawn as its node equation: the + node
// at 2.5 V + (stage - 2.5 V) / 4, the input on the - input, the output at
// 4.5 V or 0.5 V, so that it decides at 3 V rising and 2 V falling; the
// input a sine of 1 V peak about 2.5 V at 1 Hz.
SwitchingCircuit offCentre(OpAmpDynamics dynamics) {
  SwitchingCircuit c;
  c.nodes = [](double stage, double vin) {
    return OpAmpNodes{2.5 + (stage - 2.5) / 4 - vin, stage};
  };
  c.inverts = true;
  c.voh = 4.5;
  c.vol = 0.5;
  c.tripUp = 3;
  c.tripDown = 2;
  c.centre = 2.5;
  c.peak = 1;
  c.freq = 1;
  c.dynamics = dynamics;
  return c;
}

const PredictionCase predictionCases[] = {
    {"InstantInvertingAtTheTripPoints", circuit(invertingCircuit, 10000, instantaneous()), 5, -5,
     0.015, 0},
    {"InstantNoninvertingAtTheTripPoints", circuit(noninvertingCircuit, 20000, instantaneous()), 5,
     -5, 0.015, 0},
    // 1000 V/s takes the output from 10 V to 0 in 10 ms after the decision.
    {"SlewLimitedInverting", circuit(invertingCircuit, 10000, withSlew(1000)), levelAfter(5, 0.01),
     -levelAfter(5, 0.01), 0.02, 0.01},
    {"SlewLimitedNoninverting", circuit(noninvertingCircuit, 20000, withSlew(1000)),
     levelAfter(5, 0.01), -levelAfter(5, 0.01), 0.02, 0.01},
    // The inverting trigger compares the input with the divider plus the
    // offset: both trip points move up by it.
    {"OffsetInverting", circuit(invertingCircuit, 10000, withOffset(0.1)), 5.1, -4.9, 0.015, {}},
    // The noninverting one sees it (R1 + R2) / R2 times, the other way.
    {"OffsetNoninverting",
     circuit(noninvertingCircuit, 20000, withOffset(0.1)),
     4.85,
     -5.15,
     0.015,
     {}},
    // 10 k of output resistance against 20 k of divider: 10 V x 10 k / 30 k.
    {"OutputResistanceInverting",
     circuit(invertingCircuit, 10000, withRout(10000)),
     10.0 / 3,
     -10.0 / 3,
     0.015,
     {}},
    // Crossing 2.5 V, the midpoint of its levels, where the divider decides.
    {"InstantOffCentreAtItsThresholds", offCentre(instantaneous()), 3, 2, 0.003, 0},
    // 1000 V/s takes the output 2 V from either level to the midpoint in
    // 2 ms after the decision.
    {"SlewLimitedOffCentre", offCentre(withSlew(1000)), 2.5 + levelAfter(0.5, 0.002, 1),
     2.5 - levelAfter(0.5, 0.002, 1), 0.003, 0.002},
    {"TooSlowAt1kHz", circuit(invertingCircuit, 10000, tooSlow(), 8, 1000), {}, {}, 0, {}},
    {"InputBelowTheTripPoints",
     circuit(noninvertingCircuit, 20000, instantaneous(), 4),
     {},
     {},
     0,
     {}},
};

class Prediction : public ::testing::TestWithParam<PredictionCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, Prediction, ::testing::ValuesIn(predictionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(Prediction, CrossesZeroWhereTheCircuitSays) {
  const PredictionCase& c = GetParam();
  const Switching s = predictSwitching(c.circuit);
  EXPECT_GE(s.periods, 1);
  EXPECT_LE(s.periods, mostSwitchingPeriods);
  ASSERT_EQ(s.up.has_value(), c.up.has_value());
  ASSERT_EQ(s.down.has_value(), c.down.has_value());
  if (!c.up) return;
  EXPECT_NEAR(s.up->inputLevel, *c.up, c.within);
  EXPECT_NEAR(s.down->inputLevel, *c.down, c.within);
  if (c.delay) {
    // Two steps of a 1 s period.
    ASSERT_TRUE(s.up->delay && s.down->delay);
    EXPECT_NEAR(*s.up->delay, *c.delay, 2.0 / 4000);
    EXPECT_NEAR(*s.down->delay, *c.delay, 2.0 / 4000);
  }
}

TEST(SwitchingOutcome, SwitchesWithinTheToleranceOfBothTripPoints) {
  // Trip points +-2 V at 5 %: within 0.1 V.
  const struct {
    const char* name;
    std::optional<SwitchingEdge> up, down;
    Switching::Outcome outcome;
  } cases[] = {
      {"BothWithin", SwitchingEdge{2.09, {}}, SwitchingEdge{-1.91, {}},
       Switching::Outcome::switches},
      {"UpBeyond", SwitchingEdge{2.11, {}}, SwitchingEdge{-2, {}}, Switching::Outcome::late},
      {"DownBeyond", SwitchingEdge{2, {}}, SwitchingEdge{-2.11, {}}, Switching::Outcome::late},
      {"DownOnTheWrongSide", SwitchingEdge{2, {}}, SwitchingEdge{2, {}}, Switching::Outcome::late},
      {"NoUp", std::nullopt, SwitchingEdge{-2, {}}, Switching::Outcome::never},
      {"Neither", std::nullopt, std::nullopt, Switching::Outcome::never},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(switchingOutcomeAt(c.up, c.down, 2, -2, 0.1, 0.1), c.outcome) << c.name;
  }
}

TEST(EdgeDelay, CountsFromTheInputPassingItsTripPointWithinHalfAPeriod) {
  // 10 V peak at 1 Hz passes +5 V rising at 1/12 s, -5 V falling at 7/12 s.
  const struct {
    const char* name;
    double crossing;
    bool up;
    std::optional<double> delay;
  } cases[] = {
      {"UpLate", 1.0 / 12 + 0.01, true, 0.01},
      {"UpEarly", 1.0 / 12 - 0.002, true, -0.002},
      {"UpAPeriodOn", 2 + 1.0 / 12 + 0.01, true, 0.01},
      {"DownLate", 7.0 / 12 + 0.02, false, 0.02},
      {"DownLateIntoTheNextPeriod", 1 + 0.01, false, 1 + 0.01 - 7.0 / 12},
      {"DownWrapsFromThePeriodBefore", 0.05, false, 0.05 + 1 - 7.0 / 12},
  };
  for (const auto& c : cases) {
    const std::optional<double> delay = edgeDelayAt(c.crossing, c.up, c.up ? 5 : -5, 10, 1);
    ASSERT_TRUE(delay) << c.name;
    EXPECT_NEAR(*delay, *c.delay, 1e-9) << c.name;
  }
  EXPECT_FALSE(edgeDelayAt(0.2, true, 5, 4.9, 1));
}

// The check's switching warnings, for a design in ohms and volts.
CheckInput checked(const TriggerCircuit& trigger, double r1, double r2, OpAmpDynamics dynamics) {
  CheckInput in;
  in.circuit = &trigger;
  in.r1 = r1;
  in.r2 = r2;
  in.r1Target = r1;
  in.r2Target = r2;
  in.vout = 20;
  in.vin = 16;
  in.trig = 5;
  in.tolerance = 5;
  in.freq = 1;
  in.opAmp = "TEST";
  in.dynamics = dynamics;
  return in;
}

// Whether a warning reads as expected, where a * in the expected text
// stands for the digits an integration gives beyond those worked out.
bool reads(const std::string& warning, const std::string& expected) {
  const std::size_t star = expected.find('*');
  if (star == std::string::npos) return warning == expected;
  const std::string before = expected.substr(0, star);
  const std::string after = expected.substr(star + 1);
  if (!warning.starts_with(before) || warning.size() < before.size()) return false;
  std::size_t at = before.size();
  while (at < warning.size() && std::isdigit(static_cast<unsigned char>(warning[at]))) ++at;
  return reads(warning.substr(at), after);
}

std::vector<std::string> warningsOf(const CheckInput& in) {
  std::vector<std::string> warnings;
  for (const std::string& warning : checkDesign(in).warnings) {
    warnings.push_back(cp437ToUtf8(warning));
  }
  return warnings;
}

TEST(SwitchingCheck, WarnsOfEachWayTheOutputMissesItsTripPoints) {
  const struct {
    const char* name;
    CheckInput input;
    std::vector<std::string> warnings;
  } cases[] = {
      {"SwitchesWithin", checked(invertingCircuit, 10000, 10000, instantaneous()), {}},
      {"NeverForTheGainBandwidth",
       [] {
         CheckInput in = checked(invertingCircuit, 10000, 10000, tooSlow());
         in.freq = 1000;
         return in;
       }(),
       {"The output never switches at 1 kHz: the TEST's 1 Hz gain-bandwidth is too slow."}},
      // 0.5 V/us cannot turn 10 V in the microseconds the input stays past
      // the trip point at 1 MHz; without the limit it would.
      {"NeverForTheSlewRate",
       [] {
         CheckInput in = checked(invertingCircuit, 10000, 10000, withSlew(0.5e6));
         in.freq = 1e6;
         return in;
       }(),
       {"The output never switches at 1 MHz: the TEST's 0.5 V/µs slew rate is too slow."}},
      // 10 ms of slewing at 1000 V/s: levelAfter(5, 0.01) = 5.38 V, beyond
      // 5 % of 5 V.
      {"Late",
       checked(invertingCircuit, 10000, 10000, withSlew(1000)),
       {"The output switches at ±5.38* V, further from the trip points of ±5 V than the "
        "resistors' 5 % tolerance."}},
      // 1.2 V against a hysteresis of 10 V; the levels move beyond 5 % too.
      {"Offset",
       checked(invertingCircuit, 10000, 10000, withOffset(1.2)),
       {"The output switches at +6.2*/-3.8* V, further from the trip points of ±5 V than the "
        "resistors' 5 % tolerance.",
        "The TEST's input offset of 1.2 V moves the trip points by 1.2 V, more than a tenth of "
        "the hysteresis of 10 V."}},
      // A tenth of the hysteresis is 1 V: 0.9 V moves the levels beyond 5 %
      // but is no offset warning.
      {"OffsetBelowATenth",
       checked(invertingCircuit, 10000, 10000, withOffset(0.9)),
       {"The output switches at +5.9*/-4.1* V, further from the trip points of ±5 V than the "
        "resistors' 5 % tolerance."}},
      // Noninverting 1 k / 2 k trips at 5 V; 50 ohms more is 5 % of R1,
      // above half of the 5 % tolerance: 10 V x 50 / 2 k = 0.25 V.
      {"LowNoninvertingR1",
       checked(noninvertingCircuit, 1000, 2000, instantaneous()),
       {"R1 of 1 kΩ is low enough for the source to matter: a 50 Ω source moves the trip points "
        "by 0.25 V (5 %)."}},
      // 4.7 k / 9.4 k: 50 ohms is 1.06 % of R1.
      {"NoninvertingR1HighEnough", checked(noninvertingCircuit, 4700, 9400, instantaneous()), {}},
      // The inverting trigger's R1 carries no source.
      {"LowInvertingR1", checked(invertingCircuit, 1000, 1000, instantaneous()), {}},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> warnings = warningsOf(c.input);
    ASSERT_EQ(warnings.size(), c.warnings.size()) << c.name << ::testing::PrintToString(warnings);
    for (std::size_t i = 0; i < warnings.size(); ++i) {
      EXPECT_TRUE(reads(warnings[i], c.warnings[i])) << c.name << "\n" << warnings[i];
    }
  }
}

TEST(SwitchingCheck, AddsTheSourceToANoninvertingR1InEveryFigure) {
  // 9 k and a 1 k source against 20 k on +-10 V: 10 x 10 k / 20 k = 5 V.
  CheckInput in = checked(noninvertingCircuit, 9000, 20000, instantaneous());
  in.sourceOhms = 1000;
  const DesignCheck check = checkDesign(in);
  ASSERT_TRUE(check.trip);
  EXPECT_DOUBLE_EQ(check.trip->vth, 5);
  // R1 high, R2 low: 10 x (9450 + 1000) / 19 000 = 5.5 V.
  EXPECT_DOUBLE_EQ(check.trip->spread.high, 5.5);
  ASSERT_TRUE(check.switching && check.switching->up);
  EXPECT_NEAR(check.switching->up->inputLevel, 5, 0.01);

  // Into the inverting trigger's - input it changes nothing.
  CheckInput inverting = checked(invertingCircuit, 10000, 10000, instantaneous());
  inverting.sourceOhms = 1000;
  EXPECT_DOUBLE_EQ(checkDesign(inverting).trip->vth, 5);
}

}  // namespace
}  // namespace kelvoran
