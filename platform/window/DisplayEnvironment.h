// What the environment says about the X and Wayland displays, for the
// window's choice of one and its message when none answers.
#pragma once

#include <string>

namespace kelvoran {

// What the environment says about the displays a window could open on.
struct DisplayEnvironment {
  std::string x11;             // DISPLAY, or empty
  std::string wayland;         // WAYLAND_DISPLAY, or empty
  std::string runtimeDir;      // XDG_RUNTIME_DIR, or empty
  bool waylandSocket = false;  // WAYLAND_SOCKET hands over a connection

  // Reads the process's environment.
  static DisplayEnvironment current();

  // Whether a Wayland display can be looked for at all: libwayland finds one
  // by an absolute WAYLAND_DISPLAY or in an absolute XDG_RUNTIME_DIR, and
  // otherwise only complains on standard error.
  bool waylandPossible() const;

  // Why no display answered, naming the values that were tried.
  std::string noDisplayReason() const;
};

}  // namespace kelvoran
