// The window's layout as SDL's rectangles, and its first and least sizes.
#include "platform/window/Viewport.h"

#include <algorithm>

namespace kelvoran {

namespace {

SDL_Rect toSdl(const Rect& r) {
  return SDL_Rect{r.x, r.y, r.w, r.h};
}

}  // namespace

WindowLayout layoutWindow(int outputWidth, int outputHeight, bool withPanel) {
  const ScreenLayout layout = layoutScreens(outputWidth, outputHeight, withPanel);
  return {toSdl(layout.page), toSdl(layout.panel)};
}

WindowSize firstWindowSize(const SDL_Rect& usable) {
  // Room for the title bar and frame that the window manager adds.
  constexpr int frameAllowance = 64;
  const int height = std::max(usable.h - frameAllowance, 1);
  const int width = std::max(usable.w, 1);
  for (int scale = height / areaHeight; scale >= 1; --scale) {
    for (const int panelScale : {scale, scale - 1}) {
      const int together = areaWidth * scale + panelWidth * panelScale;
      if (panelScale >= 1 && together <= width) return {together, areaHeight * scale};
    }
  }
  const int scale = std::min(width / areaWidth, height / areaHeight);
  if (scale >= 1) return {areaWidth * scale, areaHeight * scale};
  const int fitWidth = std::max(std::min(width, height * 4 / 3) / 4 * 4, 4);
  return {fitWidth, fitWidth * 3 / 4};
}

WindowSize minimumWindowSize(const WindowSize& first) {
  return {std::min(first.width, areaWidth), std::min(first.height, areaHeight)};
}

}  // namespace kelvoran
