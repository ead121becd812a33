#pragma once

#include <string>

#include "batch/BatchDesign.h"

namespace kelvoran {

// The run as text: the results panel's rows as the page shows them, then the
// design check's rows as the side panel shows them (UTF-8).
std::string textReport(const BatchResult& result);

// The run as one JSON object: the inputs, the op-amp, the targets, the value
// file and the standard values, the swing, the check's figures and the
// warnings.
std::string jsonReport(const BatchResult& result, float vccMin);

}  // namespace kelvoran
