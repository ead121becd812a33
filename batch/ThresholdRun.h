// kelvoran-design's designs beyond the form: two thresholds, any two rails,
// a reference, a part of the user's own. The values read and checked, the
// circuit sized, its standard values chosen and checked.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "batch/BatchOptions.h"
#include "design/ThresholdCheck.h"
#include "ports/Drive.h"

namespace kelvoran {

struct ThresholdResult {
  const TriggerKind* kind = nullptr;
  double freq = 0, vin = 0, vinMid = 0;
  Supplies supplies;
  Thresholds asked;
  double tolerance = 0;  // the value file's, per cent
  std::string valueFile;
  PartProfile part;
  bool partFromFile = false;
  std::vector<std::string> dynamicsGiven;  // the part's figures given, by their JSON names
  ThresholdProblem problem;                // wiring, supplies, output levels, asked, tolerance
  ResistorSet targets;
  ChosenSet choice;
  ThresholdCheck check;

  InputWave input() const { return {freq, vin, vinMid}; }
};

// The design of the command line, or the reason it cannot be made (a
// sentence for status 2). `part` is the part file's, when one was given;
// else the op-amp is chosen by frequency as the form does. Throws
// FatalError when the value file fails.
std::variant<ThresholdResult, std::string> designWithThresholds(
    const BatchOptions& options, const std::optional<PartProfile>& part, Drive& drive);

}  // namespace kelvoran
