#pragma once

#include <memory>

#include "platform/terminal/TerminalFrame.h"
#include "platform/terminal/TerminalGlyphs.h"
#include "screen/Screens.h"

namespace kelvoran {

class PageCells;

// Turns what the screens show into a frame of the terminal: the 80 by 25
// text screen, or the graphics page as 80 by 30 cells, at the top left of the
// terminal, or a notice of the size needed when the terminal is smaller.
class TerminalPainter {
 public:
  // For a terminal in a UTF-8 locale or not, with `colorCount` colours.
  TerminalPainter(bool utf8, int colorCount);
  ~TerminalPainter();

  // The rows the display needs: 25 for the text screen, 30 for the page.
  static int rowsNeeded(const Screens& screens);

  // The frame of a terminal of `rows` by `columns` that shows the display, or
  // the size notice; its cursor is left hidden.
  TerminalFrame paint(const Screens& screens, int rows, int columns);

 private:
  void paintText(TerminalFrame& frame, const TextScreen& text);
  void paintPage(TerminalFrame& frame, const GraphicsPage& page);
  static void paintNotice(TerminalFrame& frame, int rowsNeeded);
  void put(TerminalFrame& frame, int row, int column, const TerminalGlyph& glyph, bool blink,
           int fg, int bg) const;

  bool utf8_;
  int colorCount_;
  std::unique_ptr<PageCells> pageCells_;  // made when the page is first shown
};

}  // namespace kelvoran
