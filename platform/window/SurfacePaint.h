// Painting the frame's palette dots onto the window's surface.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/frame/Frame.h"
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

// Has the system supply every page of a new window image in one call, where
// it can, rather than one page at a time as the first paint touches them.
void prefault(SDL_Surface* surface);

// Paints black every pixel of the window outside the page (or text screen)
// and the side panel beside it (empty when not shown), each pixel once.
void paintBlackAround(const SDL_Rect& page, const SDL_Rect& panel, SDL_Surface* surface);

}  // namespace kelvoran
