// Where the page and the side panel go in the pixels a device has.
#include "platform/frame/Layout.h"

#include <algorithm>

namespace kelvoran {

Rect contentRect(int outputWidth, int outputHeight) {
  const int scale = std::min(outputWidth / areaWidth, outputHeight / areaHeight);
  int width = areaWidth * scale;
  int height = areaHeight * scale;
  if (scale < 1) {
    width = std::min(outputWidth, outputHeight * 4 / 3);
    height = width * 3 / 4;
  }
  return Rect{(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

ScreenLayout layoutScreens(int outputWidth, int outputHeight, bool withPanel) {
  ScreenLayout layout{contentRect(outputWidth, outputHeight), {}};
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

}  // namespace kelvoran
