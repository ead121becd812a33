#pragma once

// Where the trigger's output really switches: the op-amp's own dynamics (a
// single dominant pole, a slew-rate limit, the output held within +-vsat, an
// output resistance, an input offset) integrated in time against the input's
// sine until the switching repeats, as the SPICE deck's macro-model runs it.

#include <optional>

#include "design/TriggerCircuit.h"
#include "model/OpAmpProfile.h"

namespace kelvoran {

// One edge of the input: the input level where the output crosses zero, and
// the time from the input passing the trip point to that crossing (negative
// when the output crosses first; none when the input never reaches the trip
// point).
struct SwitchingEdge {
  double inputLevel = 0;        // V
  std::optional<double> delay;  // s
};

struct Switching {
  enum class Outcome {
    switches,  // both edges cross within the resistors' tolerance of +-vth
    late,      // both cross, further off than that
    never,     // the output does not cross zero in a settled period
  };
  Outcome outcome = Outcome::never;
  std::optional<SwitchingEdge> up;    // while the input rises
  std::optional<SwitchingEdge> down;  // while it falls
  int periods = 0;                    // periods run, the last the one measured
  // Where it never switches: whether it would without the slew-rate limit,
  // so that the slew rate, not the gain-bandwidth, holds it back.
  bool slewLimited = false;
};

// The circuit and the op-amp the prediction runs, in ohms, volts and hertz.
struct SwitchingCircuit {
  const TriggerCircuit* circuit = &invertingCircuit;
  double r1 = 0, r2 = 0;  // R1 with the source's resistance where the input drives it
  double vsat = 0;        // the stage's limit, +-V
  double vth = 0;         // the trip points +-vth that the delays start from
  double peak = 0;        // the input sine's peak, V
  double freq = 0;        // Hz
  OpAmpDynamics dynamics;
};

// The most periods a prediction runs; the first starts from the saturation
// opposite to the one the rising input leads to.
constexpr int mostSwitchingPeriods = 8;

// Integrates the macro-model until a period starts where the one before it
// started, then measures that period.
Switching predictSwitching(const SwitchingCircuit& circuit);

// The outcome of two edges against the trip points +-vth and the tolerance
// t (a fraction): switches where both lie within t vth of them.
Switching::Outcome switchingOutcome(const std::optional<SwitchingEdge>& up,
                                    const std::optional<SwitchingEdge>& down, double vth, double t);

// The delay of an output crossing at time `crossing` (s, the input's sine
// starting at 0 rising at time 0) after the input passes the trip point on
// its edge (+vth rising for up, -vth falling for down), taken within half a
// period either way; none when the input's peak does not reach vth.
std::optional<double> edgeDelay(double crossing, bool up, double vth, double peak, double freq);

}  // namespace kelvoran
