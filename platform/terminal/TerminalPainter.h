#pragma once

#include <memory>

#include "platform/terminal/TerminalColors.h"
#include "screen/Screens.h"

namespace kelvoran {

class PageCells;

// Writes what the screens show into ncurses' standard screen: the 80 by 25
// text screen, or the graphics page as 80 by 30 cells, at the top left of the
// terminal, or a notice of the size needed when the terminal is smaller.
// ncurses then sends only the cells that changed.
class TerminalPainter {
 public:
  explicit TerminalPainter(bool utf8);
  ~TerminalPainter();

  // The rows the display needs: 25 for the text screen, 30 for the page.
  static int rowsNeeded(const Screens& screens);

  // Writes the display, or the size notice, into the standard screen.
  void paint(const Screens& screens);

 private:
  void paintText(const TextScreen& text);
  void paintPage(const GraphicsPage& page);
  void paintNotice(int rowsNeeded);
  void put(int row, int column, wchar_t ch, unsigned attributes, int fg, int bg);

  bool utf8_;
  ColorPairs pairs_;
  std::unique_ptr<PageCells> pageCells_;  // made when the page is first shown
};

}  // namespace kelvoran
