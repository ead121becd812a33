#include "platform/terminal/TerminalDevice.h"

namespace kelvoran {

OpenedDevice openTerminalDevice(const Screens&) { return {nullptr, "The terminal display is not built yet."}; }

}  // namespace kelvoran
