// A window manager found by the window that _NET_SUPPORTING_WM_CHECK names.
#include "platform/window/WindowManager.h"

#include <SDL_syswm.h>

// Last: Xlib's macros (None, Bool, Status, ...) would spoil the headers above.
#include <X11/Xatom.h>

namespace kelvoran {

namespace {

// The window that the property _NET_SUPPORTING_WM_CHECK of `window` names, or
// 0 when it names none.
::Window checkWindow(Display* display, ::Window window, Atom check) {
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* value = nullptr;
  ::Window named = 0;
  if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &items,
                         &after, &value) == Success &&
      value && type == XA_WINDOW && format == 32 && items == 1) {
    named = static_cast<::Window>(*reinterpret_cast<unsigned long*>(value));
  }
  if (value) XFree(value);
  return named;
}

// A window manager that has ended leaves a window id behind: asking about it
// gives an error that must not end the program.
int ignoreError(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

bool hasWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  // A running window manager names a window of its own on the root window,
  // and that window names itself; a manager that has gone leaves the root's
  // property naming a window that is gone or names nothing.
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == 0) return false;
  const ::Window manager = checkWindow(display, DefaultRootWindow(display), check);
  if (manager == 0) return false;
  XSync(display, False);
  const auto previous = XSetErrorHandler(ignoreError);
  const bool alive = checkWindow(display, manager, check) == manager;
  XSync(display, False);
  XSetErrorHandler(previous);
  return alive;
}

}  // namespace kelvoran
