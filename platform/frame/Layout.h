// Where the page and the side panel go in the pixels a device has.
#pragma once

#include "platform/frame/Frame.h"

namespace kelvoran {

// The 4:3 display area is 640 by 480 units: one pixel of the graphics page,
// or one dot of a text cell stretched 6:5 in height as 4:3 monitors showed the
// 400 scanlines of the text screen.
inline constexpr int areaWidth = GraphicsPage::width;
inline constexpr int areaHeight = GraphicsPage::height;

// The side panel's picture: 40 by 30 cells of 8 by 16 dots, as tall as the
// page.
inline constexpr int panelWidth = PanelFrame::width;
inline constexpr int panelHeight = PanelFrame::height;

// A rectangle of output pixels.
struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Where the display area goes in an output of the given pixel size: at the
// largest whole scale that fits, centred with black bars around it; only an
// output smaller than 640 by 480 gets a fractional 4:3 fit.
Rect contentRect(int outputWidth, int outputHeight);

// Where the page and the side panel go in an output: the page at its usual
// place and scale, or, where the panel fits whole beside it at a whole scale
// (the page's, or smaller in a narrower output), the two side by side, their
// tops level, centred together. The panel's rectangle is empty when it is not
// shown.
struct ScreenLayout {
  Rect page;
  Rect panel;
  friend bool operator==(const ScreenLayout&, const ScreenLayout&) = default;
};
ScreenLayout layoutScreens(int outputWidth, int outputHeight, bool withPanel);

}  // namespace kelvoran
