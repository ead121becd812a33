#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/BatchOptions.h"
#include "design/DesignCheck.h"
#include "model/DesignRecord.h"
#include "platform/image/Image.h"
#include "ports/Drive.h"
#include "present/TriggerKinds.h"
#include "screen/SidePanel.h"

namespace kelvoran {

// The parameters read into a fresh record the way the form reads them, or
// the form's reason for the first value it would refuse.
struct EnteredDesign {
  std::optional<DesignRecord> record;
  std::string refusal;  // the form's reason, without its padding blanks
  float vccMin = 0;     // the smallest supply offered for vin
};

// Stores each value as the form stores an entry, as a single, and makes the
// form's checks on the stored singles, in the form's order: frequency
// (then the op-amp and its swing limit), input signal (then the supply
// range), supply, trigger point; the tolerance is not checked.
EnteredDesign enterBatchParameters(const BatchOptions& options);

// A design carried out as the program does it, without a keyboard.
struct BatchResult {
  const TriggerKind* kind = nullptr;
  DesignRecord record;  // after the value search, before the panel rescales
  CheckInput input;
  DesignCheck check;
  std::vector<std::string> resultRows;  // the results panel's rows, UTF-8
  SidePanel side;                       // the design check as the side panel shows it
  Image page;                           // the page while the panel waits for Enter
};

// Designs the entered trigger on the drive as the program shows its result
// (showResult), with Enter given at the results panel's prompt. Throws
// FatalError when a value file fails, as the program stops then.
BatchResult runBatchDesign(const TriggerKind& kind, const DesignRecord& entered, Drive& drive);

}  // namespace kelvoran
