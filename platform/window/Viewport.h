#pragma once

#include <SDL.h>

#include "platform/frame/Frame.h"

namespace kelvoran {

// The 4:3 display area is 640 by 480 units: one pixel of the graphics page,
// or one dot of a text cell stretched 6:5 in height as 4:3 monitors showed the
// 400 scanlines of the text screen.
inline constexpr int areaWidth = GraphicsPage::width;
inline constexpr int areaHeight = GraphicsPage::height;

// Where the display area goes in an output of the given pixel size: at the
// largest whole scale that fits, centred with black bars around it; only an
// output smaller than 640 by 480 gets a fractional 4:3 fit.
SDL_Rect contentRect(int outputWidth, int outputHeight);

// The side panel's picture: 40 by 30 cells of 8 by 16 dots, as tall as the
// page.
inline constexpr int panelWidth = PanelFrame::width;
inline constexpr int panelHeight = PanelFrame::height;

// Where the page and the side panel go in a window: the page at its usual
// place and scale, or, where the panel fits whole beside it at a whole scale
// (the page's, or smaller in a narrower window), the two side by side, their
// tops level, centred together. The panel's rectangle is empty when it is not
// shown.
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
