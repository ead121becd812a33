// Where a trigger's output really switches, from the op-amp's dynamics and
// the circuit's node equation: the seam the design check's switching rows
// for the triggers with a reference come through.
#pragma once

#include <optional>

#include "design/ThresholdCircuit.h"

namespace kelvoran {

// The input: a sine of vin pk-pk about vinMid at freq.
struct InputWave {
  double freq = 0, vin = 0, vinMid = 0;
};

// The input level where the output crosses the midpoint of its two levels,
// and the delay from the threshold to that crossing, for each edge.
struct PredictedSwitching {
  std::optional<double> upLevel, upDelay, downLevel, downDelay;
};

// The prediction for a circuit given by its node equation; none while no
// model of the part's dynamics is wired in, and the check then shows only
// the resistors' thresholds.
std::optional<PredictedSwitching> predictSwitching(const NodeEquation& node,
                                                   const OutputLevels& levels,
                                                   const OpAmpDynamics& dynamics,
                                                   const InputWave& input);

}  // namespace kelvoran
