// The SPICE deck of a design beyond the form, and its simulation held
// against the check.
#pragma once

#include <string>

#include "batch/SpiceSimulation.h"
#include "batch/ThresholdReport.h"

namespace kelvoran {

// The op-amp as a subcircuit named `name` with pins + input, - input,
// output: its gain-bandwidth and finite gain, no faster than its slew rate,
// its output held between its two levels, behind its output resistance.
std::string thresholdOpAmpModel(const std::string& name, const OpAmpDynamics& dynamics,
                                const OutputLevels& levels);

// The circuit as built at its standard values: both rails, the input sine
// about its centre, the resistors, the op-amp, three periods of transient
// and the measurements tripup and tripdown (the input where the output
// crosses the midpoint of its two levels while the input rises and falls),
// decideup and decidedown (where the op-amp's input difference crosses 0),
// voutmin and voutmax after the first period. Ends with ".end".
std::string thresholdNetlist(const ThresholdResult& result);

// The simulation against the check: each threshold within 2 % of the
// input's peak or 5 % of the threshold, whichever is larger, and the output
// switching where the check says the input reaches both thresholds.
ThresholdSimulation compareThresholdSimulation(const ThresholdResult& result,
                                               const Simulation& simulation);

}  // namespace kelvoran
