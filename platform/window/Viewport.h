// Where the page and the side panel go in the window, and the window's first
// and least sizes.
#pragma once

#include <SDL.h>

#include "platform/frame/Layout.h"

namespace kelvoran {

// Where the page and the side panel go in a window (layoutScreens), as SDL's
// rectangles.
struct WindowLayout {
  SDL_Rect page{0, 0, 0, 0};
  SDL_Rect panel{0, 0, 0, 0};
};
WindowLayout layoutWindow(int outputWidth, int outputHeight, bool withPanel);

struct WindowSize {
  int width = areaWidth;
  int height = areaHeight;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The window's first size on a display with the given usable area, where the
// window and the frame a window manager adds must fit: the page and the side
// panel side by side, the page at the largest whole scale that leaves room for
// the panel at the same scale or the one below; on a display too narrow for
// both at scale 1, the display area alone at the largest whole scale, 1 or
// more; on a display too small even for that, the largest 4:3 size that fits.
WindowSize firstWindowSize(const SDL_Rect& usable);

// The smallest size the window may be given: the display area at scale 1, or
// the first size where that is smaller.
WindowSize minimumWindowSize(const WindowSize& first);

}  // namespace kelvoran
