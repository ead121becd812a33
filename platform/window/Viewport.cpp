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

int initialScale(int display) {
  // Room for the title bar and frame that the window manager adds.
  constexpr int frameAllowance = 64;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return 2;
  const int scale = std::min(usable.w / areaWidth, (usable.h - frameAllowance) / areaHeight);
  return std::max(2, scale);
}

}  // namespace kelvoran
