// What a trigger with a reference does at its standard values: the
// thresholds, their errors and their spread over the resistors' tolerance,
// the currents, the switching prediction where there is one, and the
// warnings.
#pragma once

#include <string>
#include <vector>

#include "design/DesignCheck.h"
#include "design/SwitchingPrediction.h"
#include "design/ThresholdSearch.h"

namespace kelvoran {

struct ThresholdCheck {
  Thresholds thresholds;                                    // at the standard values
  Thresholds error;                                         // each less what was asked, V
  std::optional<double> errorHighPercent, errorLowPercent;  // against what was asked
  Spread spreadHigh, spreadLow;  // each over every corner of the tolerance
  SetCurrents currents;
  double reference = 0;          // V, 0 without a reference
  Thresholds nearestThresholds;  // what the nearest values give
  std::optional<PredictedSwitching> switching;
  std::vector<std::string> notes;     // plain sentences, UTF-8
  std::vector<std::string> warnings;  // the same; --strict counts these
};

ThresholdCheck checkThresholds(const ThresholdProblem& problem, const ChosenSet& choice,
                               const InputWave& input, const OpAmpDynamics& dynamics);

}  // namespace kelvoran
