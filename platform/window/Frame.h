#pragma once

#include <cstdint>
#include <vector>

#include "screen/Screens.h"

namespace kelvoran {

// The picture of the screen that is shown, in 0xAARRGGBB pixels, 640 wide:
// 640 by 400 for the text screen (80 by 25 cells of 8 by 16 dots), 640 by 480
// for the graphics page.
struct Frame {
  static constexpr int width = 640;
  static constexpr int maxHeight = 480;
  int height = 400;
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(width * maxHeight);
};

// Draws the shown screen into the frame; `blinkOn` tells whether blinking
// foregrounds and the line-input cursor show in this phase.
void composeFrame(const Screens& screens, bool blinkOn, Frame& frame);

// Whether anything on the shown screen blinks: a blinking cell or the
// line-input cursor of the text screen (the page draws its own cursor).
bool somethingBlinks(const Screens& screens);

}  // namespace kelvoran
