#pragma once

#include "platform/OpenDevice.h"

namespace kelvoran {

// Opens the window device (SDL2). Fails with a clear message when no display
// can be opened.
OpenedDevice openWindowDevice(const Screens& screens);

}  // namespace kelvoran
