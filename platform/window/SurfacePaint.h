#pragma once

#include <SDL.h>

#include "platform/window/Frame.h"
#include "platform/window/Scaling.h"

namespace kelvoran {

// Paints the window pixels of `area` (inside the scaling's content rectangle)
// from the frame into a surface of any pixel format, in the palette colours.
void paintScaled(const Frame& frame, const Scaling& scaling, const SDL_Rect& area,
                 SDL_Surface* surface);

// Paints the whole window: black around the content rectangle, the scaled
// frame inside it.
void paintWindow(const Frame& frame, const Scaling& scaling, SDL_Surface* surface);

}  // namespace kelvoran
