// The reports of a design beyond the form: text and JSON.
#pragma once

#include <optional>
#include <string>

#include "batch/ThresholdRun.h"

namespace kelvoran {

// What ngspice measured on the deck of thresholdNetlist, held against the
// check's thresholds.
struct ThresholdSimulation {
  std::optional<double> up, down;          // the input where the output crosses its midpoint, V
  std::optional<double> voutMin, voutMax;  // the output's extremes once settled, V
  bool switched = false;                   // the settled output crossed its midpoint both ways
  std::vector<std::string> warnings;       // plain sentences, UTF-8
};

std::string thresholdText(const ThresholdResult& result, const ThresholdSimulation* simulation);
std::string thresholdJson(const ThresholdResult& result, const ThresholdSimulation* simulation);

}  // namespace kelvoran
