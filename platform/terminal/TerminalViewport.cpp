// The viewport: which part of a screen a small terminal shows, before the
// painter copies that part into the terminal's frame.
#include "platform/terminal/TerminalViewport.h"

#include <algorithm>

namespace kelvoran {

namespace {

// The rows kept in view above and below the cursor: the reason over a
// prompt's row stands two rows above the wait line's cursor.
constexpr int rowMargin = 2;
// The columns kept in view left and right of the cursor.
constexpr int columnMargin = 10;

// One axis: the least move of `offset` that shows `spot` with `margin` cells
// around it (as far as the view allows), kept inside the screen.
int followAxis(int offset, int size, int view, std::optional<int> spot, int margin) {
  if (size <= view) return 0;
  if (spot) {
    margin = std::min(margin, (view - 1) / 2);
    offset = std::min(offset, *spot - margin);
    offset = std::max(offset, *spot + margin - (view - 1));
  }
  return std::clamp(offset, 0, size - view);
}

}  // namespace

TerminalViewport::Offset TerminalViewport::follow(int rows, int columns, int viewRows,
                                                  int viewColumns, std::optional<Spot> cursor) {
  std::optional<int> row, column;
  if (cursor) row = cursor->row, column = cursor->column;
  offset_.row = followAxis(offset_.row, rows, std::max(viewRows, 1), row, rowMargin);
  offset_.column =
      followAxis(offset_.column, columns, std::max(viewColumns, 1), column, columnMargin);
  return offset_;
}

}  // namespace kelvoran
