// The reports of a design beyond the form: text and JSON.
#pragma once

#include <string>

#include "batch/SimulationCheck.h"
#include "batch/ThresholdRun.h"

namespace kelvoran {

// The text report (UTF-8), with the simulation's rows where there is one.
std::string thresholdText(const ThresholdResult& result, const SimulationCheck* simulation);

// The JSON report: one object, with "simulation" where there is one.
std::string thresholdJson(const ThresholdResult& result, const SimulationCheck* simulation);

}  // namespace kelvoran
