// The switching prediction for the triggers with a reference.
#include "design/SwitchingPrediction.h"

namespace kelvoran {

std::optional<PredictedSwitching> predictSwitching(const NodeEquation&, const OutputLevels&,
                                                   const OpAmpDynamics&, const InputWave&) {
  return std::nullopt;
}

}  // namespace kelvoran
