#include "platform/Module.h"
#include "platform/window/WindowDevice.h"
#include "platform/window/WindowModule.h"

namespace kelvoran {

OpenedDevice openWindowDevice(const Screens& screens) {
  const ModuleEntry module = loadModule(windowModuleFile, windowModuleEntry);
  if (!module.entry) return {nullptr, "the window cannot be opened: " + module.error};
  OpenedDevice opened;
  reinterpret_cast<WindowModuleEntry>(module.entry)(screens, opened);
  return opened;
}

}  // namespace kelvoran
