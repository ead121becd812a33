// The choice of display the program starts with.
#pragma once

#include <memory>
#include <string>

#include "platform/Device.h"

namespace kelvoran {

// A device that was opened, or the reason none could be.
struct OpenedDevice {
  std::unique_ptr<Device> device;
  std::string error;
};

// Opens the device that KELVORAN_DISPLAY names ("terminal" or "window"); when
// it is not set, the terminal if standard input and output are a terminal,
// else the window.
OpenedDevice openDevice(const Screens& screens);

}  // namespace kelvoran
