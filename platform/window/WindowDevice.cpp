#include "platform/window/WindowDevice.h"

namespace kelvoran {

OpenedDevice openWindowDevice(const Screens&) { return {nullptr, "The window display is not built yet."}; }

}  // namespace kelvoran
