// The window destroyed by another client (a session closing its windows,
// xdotool windowclose), seen as an ending like closing it.
#pragma once

#include <SDL.h>

namespace kelvoran {

// X errors about the window are taken as the sign that it is gone and
// reported nowhere (Xlib's own handler would print them and end the process
// with status 1); other errors go to the handler that was there before. The
// event of the window's destruction is kept in SDL's queue, so that a wait for
// keys wakes for it.
//
// SDL puts back, as it shuts down, the error handler it found when it started,
// and only then closes its connections to the server, where errors about the
// window may still wait (SDL wakes its own wait by sending the window an
// event, on a connection of its own). So the watch goes in first and out last:
// made before SDL_Init, ended after SDL_Quit.
class DestroyWatch {
 public:
  DestroyWatch();
  ~DestroyWatch();
  DestroyWatch(const DestroyWatch&) = delete;
  DestroyWatch& operator=(const DestroyWatch&) = delete;

  // Starts watching the window; on any display but X11 nothing is watched.
  void watch(SDL_Window* window);

  // True once the server said the window is gone.
  bool destroyed() const;
};

}  // namespace kelvoran
