// The display KELVORAN_DISPLAY names, or the one the standard streams
// suggest.
#include "platform/OpenDevice.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "platform/terminal/TerminalDevice.h"
#include "platform/window/WindowDevice.h"

namespace kelvoran {

OpenedDevice openDevice(const Screens& screens) {
  const char* chosen = std::getenv("KELVORAN_DISPLAY");
  std::string_view display = chosen ? chosen : "";
  if (display.empty())
    display = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) ? "terminal" : "window";
  if (display == "terminal") return openTerminalDevice(screens);
  if (display == "window") return openWindowDevice(screens);
  return {nullptr, "KELVORAN_DISPLAY must be \"terminal\" or \"window\", not \"" +
                       std::string(display) + "\"."};
}

}  // namespace kelvoran
