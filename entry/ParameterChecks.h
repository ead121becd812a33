// The checks of each parameter the form reads, with the texts it answers a
// failed one with.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/OpAmpProfile.h"

namespace kelvoran {

// A check of the form that a value failed: the reason as the form prints it
// over the prompt's row (numbers in the common number format) and the wait
// line it shows on the row below.
struct CheckFailure {
  std::string message;
  std::string_view waitLine;
  bool blankRowFirst = false;  // the row is blanked before the (short) reason
};

// Each parameter's checks in the form's order, on the single its field holds:
// the first that fails, or nothing when the value is accepted. The tolerance
// has no checks.
std::optional<CheckFailure> checkFrequency(float freq);
std::optional<CheckFailure> checkInputSignal(float vin, const OpAmpProfile& opAmp);
std::optional<CheckFailure> checkSupply(float vcc, const OpAmpProfile& opAmp, float vccMin);
std::optional<CheckFailure> checkTriggerPoint(float trig, float vin);

}  // namespace kelvoran
