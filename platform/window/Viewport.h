#pragma once

#include <SDL.h>

namespace kelvoran {

// The 4:3 display area is 640 by 480 units: one pixel of the graphics page,
// or one dot of a text cell stretched 6:5 in height as 4:3 monitors showed the
// 400 scanlines of the text screen.
inline constexpr int areaWidth = 640;
inline constexpr int areaHeight = 480;

// Where the display area goes in an output of the given pixel size: at the
// largest whole scale that fits, centred with black bars around it; only an
// output smaller than 640 by 480 gets a fractional 4:3 fit.
SDL_Rect contentRect(int outputWidth, int outputHeight);

// The window's first scale: the largest whole scale at which the window and
// its frame fit the usable area of the display, and at least 2.
int initialScale(int display);

}  // namespace kelvoran
