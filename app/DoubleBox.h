// The double-line boxes of the title screen and the main menu.
#pragma once

#include "screen/TextScreen.h"

namespace kelvoran {

// Draws a box of code page 437's double lines in the current colours, its
// corners at rows top and bottom, columns left and right; the cells inside
// stay as they are.
void drawDoubleBox(TextScreen& s, int top, int left, int bottom, int right);

}  // namespace kelvoran
