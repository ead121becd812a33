// The displays the environment names, and the message that says why none
// of them answered.
#include "platform/window/DisplayEnvironment.h"

#include <cstdlib>

namespace kelvoran {

namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

DisplayEnvironment DisplayEnvironment::current() {
  return {variable("DISPLAY"), variable("WAYLAND_DISPLAY"), variable("XDG_RUNTIME_DIR"),
          std::getenv("WAYLAND_SOCKET") != nullptr};
}

bool DisplayEnvironment::waylandPossible() const {
  return waylandSocket || wayland.starts_with('/') || runtimeDir.starts_with('/');
}

std::string DisplayEnvironment::noDisplayReason() const {
  const std::string x = "the X display \"" + x11 + "\" (DISPLAY)";
  const std::string w = "the Wayland display \"" + wayland + "\" (WAYLAND_DISPLAY)";
  const bool triedWayland = !wayland.empty() && waylandPossible();
  if (!x11.empty() && triedWayland) return "neither " + x + " nor " + w + " answers";
  if (!x11.empty()) return x + " does not answer";
  if (triedWayland) return w + " does not answer";
  if (!wayland.empty()) {
    return w + " cannot be looked for: XDG_RUNTIME_DIR is not an absolute path";
  }
  return "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

}  // namespace kelvoran
