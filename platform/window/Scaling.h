// How the frame's dots are scaled onto the window's pixels.
#pragma once

#include <SDL.h>

#include <vector>

namespace kelvoran {

// The nearest-neighbour mapping of a frame onto the content rectangle of the
// window: each window pixel shows the frame dot under its centre. Whole
// pictures and single cells are painted through the same mapping, so a cell
// painted again lands exactly on the pixels it had.
class Scaling {
 public:
  Scaling() = default;
  Scaling(const SDL_Rect& content, int frameWidth, int frameHeight);

  const SDL_Rect& content() const { return content_; }

  // The frame column shown in window column `x` and the frame row shown in
  // window row `y`, for pixels inside the content rectangle.
  int frameColumn(int x) const { return columns_[x - content_.x]; }
  int frameRow(int y) const { return rows_[y - content_.y]; }

  // The number of window columns that show each frame column when that is a
  // whole number (the frame shown at a whole scale across), else 0.
  int wholeColumnScale() const { return wholeColumnScale_; }

  // The window pixels that show the frame dots of a rectangle (empty when
  // none does, as in a window smaller than the frame).
  SDL_Rect windowRect(const SDL_Rect& frameRect) const;

 private:
  SDL_Rect content_{0, 0, 0, 0};
  int wholeColumnScale_ = 0;
  std::vector<int> columns_;
  std::vector<int> rows_;
};

}  // namespace kelvoran
