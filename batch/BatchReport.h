// kelvoran-design's reports of a form design: text and JSON.
#pragma once

#include <string>

#include "batch/BatchDesign.h"
#include "batch/SimulationCheck.h"

namespace kelvoran {

// The run as text: the results panel's rows as the page shows them, then the
// design check's rows as the side panel shows them (UTF-8), then the
// simulation's rows when there is one.
std::string textReport(const BatchResult& result, const SimulationCheck* simulation = nullptr);

// The run as one JSON object: the inputs, the op-amp, the targets, the value
// file and the standard values, the swing, the check's figures and the
// warnings; "simulation" when there is one.
std::string jsonReport(const BatchResult& result, float vccMin,
                       const SimulationCheck* simulation = nullptr);

}  // namespace kelvoran
