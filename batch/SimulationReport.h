// The simulation in kelvoran-design's reports: rows of text and a JSON member.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "batch/SimulationCheck.h"

namespace kelvoran {

// The simulation's rows for the text report: each trip point beside the
// check's with the difference, the delays, whether the output switched, and
// the warnings (UTF-8).
std::string simulationText(const SimulationCheck& simulation);

// The simulation as the JSON report's "simulation" member.
nlohmann::ordered_json simulationJson(const SimulationCheck& simulation);

}  // namespace kelvoran
