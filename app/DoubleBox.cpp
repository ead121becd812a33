// The double-line box: corners, edges and sides in code page 437.
#include "app/DoubleBox.h"

#include "screen/TextFunctions.h"

namespace kelvoran {

void drawDoubleBox(TextScreen& s, int top, int left, int bottom, int right) {
  const int width = right - left - 1;
  s.printAt(top, left, repeatChar(1, 201) + repeatChar(width, 205) + repeatChar(1, 187));
  for (int row = top + 1; row < bottom; ++row) {
    s.printAt(row, left, repeatChar(1, 186));
    s.printAt(row, right, repeatChar(1, 186));
  }
  s.printAt(bottom, left, repeatChar(1, 200) + repeatChar(width, 205) + repeatChar(1, 188));
}

}  // namespace kelvoran
