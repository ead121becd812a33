// A virtual X server for one test or benchmark, the lookup of a process's
// window on a display, and keys typed into a window.
#include "tests/support/XServer.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace kelvoran::testing {

XServer::XServer(const std::string& screen) {
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) {
      _exit(127);
    }
    // Without -noreset the server starts over when its last client leaves
    // (SDL probes the display once before it connects for good).
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  // The server writes its display number and a line end once it accepts
  // connections (in two writes: the pipe stays open until both are read).
  std::string number;
  pollfd ready{fds[0], POLLIN, 0};
  char c = 0;
  while (poll(&ready, 1, 20000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (c == '\n' && !number.empty()) {
    display_ = ":" + number;
  } else if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

XServer::~XServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

bool XServer::installed() {
  const char* path = std::getenv("PATH");
  const std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (access((dirs.substr(start, end - start) + "/Xvfb").c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

namespace {

// The viewable top-level window of a process, or 0 when it has none now.
Window findWindow(Display* display, Atom pidAtom, pid_t pid) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  for (unsigned k = 0; k < count && !found; ++k) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    XWindowAttributes attributes;
    if (XGetWindowProperty(display, children[k], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &value) == Success &&
        value && items == 1 &&
        *reinterpret_cast<unsigned long*>(value) == static_cast<unsigned long>(pid) &&
        XGetWindowAttributes(display, children[k], &attributes) &&
        attributes.map_state == IsViewable) {
      found = children[k];
    }
    if (value) XFree(value);
  }
  if (children) XFree(children);
  return found;
}

}  // namespace

Display* openNamedDisplay(const char* who) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    const char* name = std::getenv("DISPLAY");
    std::fprintf(stderr, "%s: cannot open the display %s\n", who, name ? name : "(DISPLAY unset)");
  }
  return display;
}

unsigned long windowOfProcess(Display* display, pid_t pid, int timeoutMs) {
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (const Window found = findWindow(display, pidAtom, pid)) return found;
    if (std::chrono::steady_clock::now() >= end) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void typeKeys(Display* display, unsigned long window, std::string_view text) {
  // Each event a millisecond after the one before and never before now: SDL
  // takes a release and a press of one key at the same time for the key's
  // auto-repeat, and a repeated '0' would then be lost.
  static Time last = 0;
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                       .count();
  Time time = std::max(last, static_cast<Time>(now));
  for (char c : text) {
    const KeySym sym = c == '\r'     ? XK_Return
                       : c == '\x03' ? XK_c
                                     : static_cast<KeySym>(static_cast<unsigned char>(c));
    const KeyCode code = XKeysymToKeycode(display, sym);
    if (code == 0) {
      std::fprintf(stderr, "typeKeys: no key types '%c'\n", c);
      continue;
    }
    unsigned state = XkbKeycodeToKeysym(display, code, 0, 0) == sym ? 0 : ShiftMask;
    if (c == '\x03') state = ControlMask;
    for (int type : {KeyPress, KeyRelease}) {
      XKeyEvent key{};
      key.type = type;
      key.display = display;
      key.window = window;
      key.root = DefaultRootWindow(display);
      key.subwindow = None;
      key.time = ++time;
      key.x = key.y = key.x_root = key.y_root = 1;
      key.state = state;
      key.keycode = code;
      key.same_screen = True;
      XEvent event{};
      event.xkey = key;
      XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
  }
  last = time;
  XFlush(display);
}

}  // namespace kelvoran::testing
