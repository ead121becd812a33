// Xlib's error handler, set while the window is watched, that takes errors
// about it as the sign that another client destroyed it.
#include "platform/window/DestroyWatch.h"

#include <SDL_syswm.h>

namespace kelvoran {

namespace {

// Xlib's error handler is one for the process and takes no context: the
// window watched is this one.
struct Watched {
  ::Window window = 0;
  XErrorHandler previous = nullptr;
  bool destroyed = false;
};
Watched watched;

// An error may come on any of SDL's connections to the server.
int onError(Display* display, XErrorEvent* error) {
  const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (watched.window != 0 && error->resourceid == watched.window && gone) {
    watched.destroyed = true;
    return 0;
  }
  return watched.previous ? watched.previous(display, error) : 0;
}

// Keeps the event of the window's destruction and drops every other event of
// the window system, which SDL has handled already.
int keepDestruction(void*, SDL_Event* event) {
  if (event->type != SDL_SYSWMEVENT) return 1;
  const SDL_SysWMmsg* message = event->syswm.msg;
  if (message->subsystem != SDL_SYSWM_X11) return 0;
  const XEvent& x = message->msg.x11.event;
  if (x.type != DestroyNotify || x.xdestroywindow.window != watched.window) return 0;
  watched.destroyed = true;
  return 1;
}

}  // namespace

DestroyWatch::DestroyWatch() {
  watched = {};
  watched.previous = XSetErrorHandler(onError);
}

DestroyWatch::~DestroyWatch() {
  SDL_SetEventFilter(nullptr, nullptr);
  XSetErrorHandler(watched.previous);
  watched = {};
}

void DestroyWatch::watch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  watched.window = info.info.x11.window;
  SDL_SetEventFilter(keepDestruction, nullptr);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool DestroyWatch::destroyed() const {
  return watched.destroyed;
}

}  // namespace kelvoran
