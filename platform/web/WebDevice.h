// The browser device: the screens drawn into the page's canvases, keys from
// the page's key events.
#pragma once

#include <memory>

#include "platform/Device.h"

namespace kelvoran {

// The device of the page around the program (site/page.js): it shows the
// screens in the page's canvases and takes the keys the page hands it; each
// result page's design goes to the page, which shows it as text and files.
std::unique_ptr<Device> openWebDevice(const Screens& screens);

}  // namespace kelvoran
