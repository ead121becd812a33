#pragma once

// The design check's part on switching: the prediction from the op-amp's
// dynamics, its warnings, and the one line that sums it up.

#include <string>

#include "design/DesignCheck.h"

namespace kelvoran {

// Predicts where the output switches (where the check has trip points) and
// adds the warnings: an output that never switches although the input
// passes the trip points, one that switches further from them than the
// resistors' tolerance, an input offset that moves them by more than a
// tenth of the hysteresis, and a noninverting R1 low enough for a 50 ohm
// source to move them by more than half of the tolerance.
void checkSwitching(const CheckInput& input, DesignCheck& check);

// The prediction in one sentence, code page 437: "Switches at +-0.52 V,
// 31 ns late.", or why it never switches. Empty without a prediction.
std::string switchingSummary(const CheckInput& input, const DesignCheck& check);

}  // namespace kelvoran
