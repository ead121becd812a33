// Where the trigger's output really switches: the op-amp's own dynamics (a
// single dominant pole, a slew-rate limit, the output held within +-vsat, an
// output resistance, an input offset) integrated in time against the input's
// sine until the switching repeats, as the SPICE deck's macro-model runs it.
#pragma once

#include <functional>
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

// The circuit and the op-amp the prediction runs, in ohms, volts and hertz:
// any trigger whose op-amp's inputs and output follow from its stage and the
// input, between any two output levels, about any input centre.
struct SwitchingCircuit {
  // From the stage's voltage behind the output resistance and the input,
  // the op-amp's differential input (+ less -, without its offset) and the
  // output, as the circuit around it puts them.
  std::function<OpAmpNodes(double stage, double vin)> nodes;
  bool inverts = true;              // the output falls while the input rises
  double voh = 0, vol = 0;          // the stage's limits; the output crosses their midpoint
  double tripUp = 0, tripDown = 0;  // where the divider decides: the delays start there
  double centre = 0, peak = 0;      // the input sine, V
  double freq = 0;                  // Hz
  OpAmpDynamics dynamics;
};

// The form's symmetric trigger: R1 and R2 around the op-amp as the circuit
// wires them (R1 with the source's resistance where the input drives it),
// the stage within +-vsat, trip points +-vth, the input's sine about 0.
SwitchingCircuit symmetricSwitchingCircuit(const TriggerCircuit& circuit, double r1, double r2,
                                           double vsat, double vth, double peak, double freq,
                                           const OpAmpDynamics& dynamics);

// The most periods a prediction runs; the first starts from the saturation
// opposite to the one the rising input leads to.
constexpr int mostSwitchingPeriods = 8;

// Integrates the macro-model until a period starts where the one before it
// started, then measures that period.
Switching predictSwitching(const SwitchingCircuit& circuit);

// The outcome of two edges against two trip points: switches where each
// edge lies within its own allowed distance (V) of its own trip point.
Switching::Outcome switchingOutcomeAt(const std::optional<SwitchingEdge>& up,
                                      const std::optional<SwitchingEdge>& down, double tripUp,
                                      double tripDown, double allowedUp, double allowedDown);

// The delay of an output crossing at time `crossing` (s, the input's sine
// starting at 0 rising at time 0) after the input passes a trip point
// `level` volts from the sine's centre, rising for up and falling for down,
// taken within half a period either way; none where the peak does not reach
// it.
std::optional<double> edgeDelayAt(double crossing, bool up, double level, double peak, double freq);

}  // namespace kelvoran
