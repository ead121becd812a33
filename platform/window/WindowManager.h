// Whether a window manager looks after the window.
#pragma once

#include <SDL.h>

namespace kelvoran {

// Whether a window manager looks after the window: one that puts it on the
// whole screen when asked. An X display may have none (a bare server, a
// kiosk), and then asking changes only what SDL believes; Wayland always has
// its compositor.
bool hasWindowManager(SDL_Window* window);

}  // namespace kelvoran
