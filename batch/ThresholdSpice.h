// The SPICE deck of a design beyond the form, and its simulation held
// against the check.
#pragma once

#include <string>

#include "batch/SimulationCheck.h"
#include "batch/SpiceMacroModel.h"
#include "batch/ThresholdRun.h"

namespace kelvoran {

// The part as the shared macro-model takes it: its output levels and its
// dynamics.
SpiceOpAmp thresholdSpiceOpAmp(const ThresholdResult& result);

// The circuit as built at its standard values: both rails, the input sine
// about its centre, the resistors, the part's macro-model, the transient
// and its measurements (spiceRun), tripup and tripdown where the output
// crosses the midpoint of its two levels. Ends with ".end".
std::string thresholdNetlist(const ThresholdResult& result);

// The simulation against the check's prediction, as compareSimulation holds
// the form's: the agreement from the input's peak and the threshold nearer
// ground.
SimulationCheck compareThresholdSimulation(const ThresholdResult& result, Simulation simulation);

}  // namespace kelvoran
