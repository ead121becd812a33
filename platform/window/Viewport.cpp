#include "platform/window/Viewport.h"

#include <algorithm>

namespace kelvoran {

SDL_Rect contentRect(int outputWidth, int outputHeight) {
  const int scale = std::min(outputWidth / areaWidth, outputHeight / areaHeight);
  int width = areaWidth * scale;
  int height = areaHeight * scale;
  if (scale < 1) {
    width = std::min(outputWidth, outputHeight * 4 / 3);
    height = width * 3 / 4;
  }
  return SDL_Rect{(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

WindowLayout layoutWindow(int outputWidth, int outputHeight, bool withPanel) {
  WindowLayout layout{contentRect(outputWidth, outputHeight), {0, 0, 0, 0}};
  const int scale = layout.page.w / areaWidth;
  if (!withPanel || scale < 1) return layout;
  const int panelScale = std::min(scale, (outputWidth - layout.page.w) / panelWidth);
  if (panelScale < 1) return layout;
  const int together = layout.page.w + panelWidth * panelScale;
  layout.page.x = (outputWidth - together) / 2;
  layout.panel = {layout.page.x + layout.page.w, layout.page.y, panelWidth * panelScale,
                  panelHeight * panelScale};
  return layout;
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
