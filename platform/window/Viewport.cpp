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

WindowSize firstWindowSize(const SDL_Rect& usable) {
  // Room for the title bar and frame that the window manager adds.
  constexpr int frameAllowance = 64;
  const int height = std::max(usable.h - frameAllowance, 1);
  const int width = std::max(usable.w, 1);
  const int scale = std::min(width / areaWidth, height / areaHeight);
  if (scale >= 1) return {areaWidth * scale, areaHeight * scale};
  const int fitWidth = std::max(std::min(width, height * 4 / 3) / 4 * 4, 4);
  return {fitWidth, fitWidth * 3 / 4};
}

WindowSize minimumWindowSize(const WindowSize& first) {
  return {std::min(first.width, areaWidth), std::min(first.height, areaHeight)};
}

}  // namespace kelvoran
