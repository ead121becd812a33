// The SDL2 window device, opened in this process.
#pragma once

#include "platform/OpenDevice.h"

namespace kelvoran {

// Opens the SDL2 window device in this process. Fails with a clear message
// when no display can be opened. The program reaches it through the window
// module (openWindowDevice); the tests call it directly.
OpenedDevice openSdlWindow(const Screens& screens);

}  // namespace kelvoran
