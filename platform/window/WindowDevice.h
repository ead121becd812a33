// The window device as the program opens it, through the window module.
#pragma once

#include "platform/OpenDevice.h"

namespace kelvoran {

// Opens the window device: loads the window module (kelvoran-window.so, which
// holds the SDL2 device) from beside the program and opens its window. Fails
// with a clear message when the module cannot be loaded or no display can be
// opened.
OpenedDevice openWindowDevice(const Screens& screens);

}  // namespace kelvoran
