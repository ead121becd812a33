// The nearest-neighbour mapping of frame dots onto window pixels.
#include "platform/window/Scaling.h"

#include <algorithm>

namespace kelvoran {

namespace {

// The frame index under the centre of each of `shown` window pixels that
// stretch over `count` frame dots.
std::vector<int> centres(int shown, int count) {
  std::vector<int> index(std::max(shown, 0));
  for (int d = 0; d < shown; ++d) {
    index[d] = static_cast<int>((2 * static_cast<long long>(d) + 1) * count / (2LL * shown));
  }
  return index;
}

// The window pixels from `origin` whose frame index lies in [from, to), as a
// start and a length.
std::pair<int, int> span(const std::vector<int>& index, int origin, int from, int to) {
  const auto first = std::lower_bound(index.begin(), index.end(), from);
  const auto last = std::lower_bound(first, index.end(), to);
  return {origin + static_cast<int>(first - index.begin()), static_cast<int>(last - first)};
}

}  // namespace

Scaling::Scaling(const SDL_Rect& content, int frameWidth, int frameHeight)
    : content_(content),
      columns_(centres(content.w, frameWidth)),
      rows_(centres(content.h, frameHeight)) {
  if (frameWidth > 0 && content.w > 0 && content.w % frameWidth == 0) {
    wholeColumnScale_ = content.w / frameWidth;
  }
}

SDL_Rect Scaling::windowRect(const SDL_Rect& frameRect) const {
  const auto [x, w] = span(columns_, content_.x, frameRect.x, frameRect.x + frameRect.w);
  const auto [y, h] = span(rows_, content_.y, frameRect.y, frameRect.y + frameRect.h);
  return SDL_Rect{x, y, w, h};
}

}  // namespace kelvoran
