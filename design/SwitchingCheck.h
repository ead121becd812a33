// The design check's part on switching: the prediction from the op-amp's
// dynamics, its warnings, and the one line that sums it up.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "design/DesignCheck.h"
#include "design/SwitchingPrediction.h"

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

// The prediction for any circuit with its outcome, each edge allowed its
// own distance from its trip point (V); where the output never switches
// although the input passes the trip points (inputPasses), whether the slew
// rate, not the gain-bandwidth, holds it back. No periods where the circuit
// or the op-amp gives no prediction.
Switching predictSwitchingOutcome(SwitchingCircuit circuit, double allowedUp, double allowedDown,
                                  bool inputPasses);

// "The output never switches at 5 MHz: the OP-42FZ's 10 MHz gain-bandwidth
// is too slow.", code page 437.
std::string neverSwitchesWarning(std::string_view opAmp, const OpAmpDynamics& dynamics, double freq,
                                 const Switching& switching);

// "The NE531N's input offset of 2 mV moves the trip points by 2 mV, more
// than a tenth of the hysteresis of 10 mV.", code page 437; none where the
// shift (V, on the input) is no more than that tenth.
std::optional<std::string> offsetWarning(std::string_view opAmp, double inputOffset, double shift,
                                         double hysteresis);

}  // namespace kelvoran
