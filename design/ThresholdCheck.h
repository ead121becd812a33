// What a trigger with a reference does at its standard values: the
// thresholds, their errors and their spread over the resistors' tolerance,
// the currents, where the output really switches, and the warnings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "design/DesignCheck.h"
#include "design/SwitchingPrediction.h"
#include "design/ThresholdSearch.h"

namespace kelvoran {

// The input: a sine of vin pk-pk about vinMid at freq.
struct InputWave {
  double freq = 0, vin = 0, vinMid = 0;
};

struct ThresholdCheck {
  Thresholds thresholds;                                    // at the standard values
  Thresholds error;                                         // each less what was asked, V
  std::optional<double> errorHighPercent, errorLowPercent;  // against what was asked
  Spread spreadHigh, spreadLow;  // each over every corner of the tolerance
  SetCurrents currents;
  double reference = 0;          // V, 0 without a reference
  Thresholds nearestThresholds;  // what the nearest values give
  // Where the output crosses the midpoint of its two levels, from the
  // part's dynamics; none where the part gives no prediction.
  std::optional<Switching> switching;
  std::vector<std::string> notes;     // plain sentences, UTF-8
  std::vector<std::string> warnings;  // the same; --strict counts these
};

// The prediction's circuit for a set: its nodes with the part's output
// resistance, the output levels, the thresholds the delays start from, the
// input's sine.
SwitchingCircuit thresholdSwitchingCircuit(const ThresholdProblem& problem, const ResistorSet& set,
                                           const InputWave& input, const OpAmpDynamics& dynamics);

// How far each edge may switch from its threshold and still switch within
// the tolerance t: t of the threshold's scale (thresholdScale).
double switchingAllowance(const Thresholds& thresholds, double threshold, double t);

ThresholdCheck checkThresholds(const ThresholdProblem& problem, const ChosenSet& choice,
                               const InputWave& input, const PartProfile& part);

}  // namespace kelvoran
