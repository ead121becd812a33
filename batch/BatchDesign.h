// kelvoran-design's run of a form design: the parameters read and checked
// as the form does it, the command line's adjustments, and the design with
// its check and page as the program makes them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/BatchOptions.h"
#include "design/DesignCheck.h"
#include "model/DesignRecord.h"
#include "platform/image/Image.h"
#include "ports/Drive.h"
#include "present/ResultPage.h"
#include "present/TriggerKinds.h"
#include "screen/SidePanel.h"

namespace kelvoran {

// The parameters read into a fresh record the way the form reads them, or
// the form's reason for the first value it would refuse and that entry.
struct EnteredDesign {
  std::optional<DesignRecord> record;
  std::string refusal;  // the form's reason, without its padding blanks
  // The entry the form refuses: 0 frequency, 1 input signal, 2 supply,
  // 3 trigger point; -1 none.
  int refusedEntry = -1;
  float vccMin = 0;  // the smallest supply offered for vin
};

// A reason of the form's without the blanks that pad it over the prompt's
// row.
std::string trimmed(const std::string& text);

// Stores each value as the form stores an entry, as a single, and makes the
// form's checks on the stored singles, in the form's order: frequency
// (then the op-amp and its swing limit), input signal (then the supply
// range), supply, trigger point; the tolerance is not checked. A frequency
// the form takes whose two periods no single holds (the wave's time axis) is
// refused after the form's own check of it, its reason before any of the
// form's; it names no entry, as the form takes that frequency, but where the
// form refuses a later entry that entry is named.
EnteredDesign enterBatchParameters(const BatchOptions& options);

// What the command line changes in the check: figures of the op-amp given
// instead of its own, and the resistance of the input's source.
struct CheckAdjustments {
  std::optional<double> openLoopGain, gainBandwidth, slewRate, outputResistance, inputOffset;
  double sourceOhms = 0;
};

// The adjustments the options give.
CheckAdjustments adjustmentsFrom(const BatchOptions& options);

// Puts the op-amp's figures given in place of its own; the names (as the
// JSON's) of those given.
std::vector<std::string> adjustDynamics(OpAmpDynamics& dynamics,
                                        const CheckAdjustments& adjustments);

// A design carried out as the program does it, without a keyboard: the
// design as its result page shows it, with the command line's adjustments
// in its check, and what the page and the panels showed.
struct BatchResult : DesignResult {
  const TriggerKind* kind = nullptr;
  std::vector<std::string> resultRows;     // the results panel's rows, UTF-8
  SidePanel side;                          // the design check as the side panel shows it
  std::vector<std::string> dynamicsGiven;  // the op-amp's figures given, by their JSON names
  Image page;                              // the page while the panel waits for Enter
};

// Designs the entered trigger on the drive as the program shows its result
// (showResult), with Enter given at the results panel's prompt, the
// adjustments in the check's input before it runs.
// Throws FatalError when a value file fails, as the program stops then.
BatchResult runBatchDesign(const TriggerKind& kind, const DesignRecord& entered, Drive& drive,
                           const CheckAdjustments& adjustments = {});

}  // namespace kelvoran
