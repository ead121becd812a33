// The terminal device: where the screens start their journey to the terminal
// and the keys theirs from it.
#pragma once

#include "platform/OpenDevice.h"

namespace kelvoran {

// Opens the terminal device on standard input and output (terminfo). Fails
// with a clear message when they are not a terminal.
OpenedDevice openTerminalDevice(const Screens& screens);

}  // namespace kelvoran
