// Step one of a frame's journey in a small terminal: which part of a screen
// is shown.
#pragma once

#include <optional>

namespace kelvoran {

// Where a terminal smaller than the screen shown looks into it: the part
// around the input cursor, moved only as far as the cursor needs, so that
// what was just read stays in view while the cursor moves on. Rows and
// columns count from 0.
class TerminalViewport {
 public:
  struct Offset {
    int row = 0;
    int column = 0;
    friend bool operator==(const Offset&, const Offset&) = default;
  };
  struct Spot {
    int row = 0;
    int column = 0;
  };

  // The top left of the view of `viewRows` by `viewColumns` into a screen of
  // `rows` by `columns` that keeps `cursor`, when there is one, in view with a
  // few rows and columns around it; without a cursor the view stays where it
  // was. A screen that fits is shown from its top left.
  Offset follow(int rows, int columns, int viewRows, int viewColumns, std::optional<Spot> cursor);

 private:
  Offset offset_;
};

}  // namespace kelvoran
