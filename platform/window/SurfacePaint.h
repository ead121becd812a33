#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/window/Frame.h"
#include "platform/window/Scaling.h"

namespace kelvoran {

// Paints the window pixels of `area` (inside the scaling's content rectangle)
// from a picture of palette colours, `dotsPerRow` to a row, into a surface of
// any pixel format.
void paintScaled(const std::uint8_t* dots, int dotsPerRow, const Scaling& scaling,
                 const SDL_Rect& area, SDL_Surface* surface);

// The same from the frame of the shown screen.
inline void paintScaled(const Frame& frame, const Scaling& scaling, const SDL_Rect& area,
                        SDL_Surface* surface) {
  paintScaled(frame.colours.data(), Frame::width, scaling, area, surface);
}

// Paints the whole window: black around the content rectangle, the scaled
// frame inside it.
void paintWindow(const Frame& frame, const Scaling& scaling, SDL_Surface* surface);

}  // namespace kelvoran
