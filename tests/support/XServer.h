// A virtual X server for one test or benchmark, the lookup of a process's
// window on a display, and keys typed into a window.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

typedef struct _XDisplay Display;

namespace kelvoran::testing {

// An Xvfb server of its own, started on a display that Xvfb picks as free
// (-displayfd), so that any number can run at once; ended with the object.
class XServer {
 public:
  // Starts the server with one screen of the given size ("1920x1200x24").
  explicit XServer(const std::string& screen = "1920x1200x24");
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // The display's name (":3"), empty when the server did not start.
  const std::string& display() const { return display_; }

  // True when Xvfb is on PATH.
  static bool installed();

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// The display that DISPLAY names, opened; none, with a line on standard
// error that `who` cannot open it, when it does not answer.
Display* openNamedDisplay(const char* who);

// The viewable top-level window whose _NET_WM_PID is the process, waiting up
// to `timeoutMs` for it to show; 0 when none does.
unsigned long windowOfProcess(Display* display, pid_t pid, int timeoutMs);

// Sends a text to a window as key presses and releases, as a window manager
// or an input method passes keys on: '\r' is Enter, '\x03' Ctrl+C, a
// character on a key's shifted level comes with Shift. Every event carries a
// later time than the one before, as real keys do.
void typeKeys(Display* display, unsigned long window, std::string_view text);

}  // namespace kelvoran::testing
