// Step one of a frame's journey to the terminal: the screens' cells as a
// frame of terminal cells, or the side panel's beside the page's picture.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/terminal/PageCells.h"
#include "platform/terminal/TerminalColors.h"
#include "platform/terminal/TerminalFrame.h"
#include "platform/terminal/TerminalGlyphs.h"
#include "platform/terminal/TerminalViewport.h"
#include "screen/Screens.h"

namespace kelvoran {

// Turns what the screens show into a frame of the terminal, at its top left:
// the 80 by 25 text screen, or the graphics page as 80 by 30 cells (2 or 4
// terminal cells a side for each page cell where the terminal has room for
// that detail) with the side panel right of it in a terminal that has 40
// columns to spare. A terminal smaller than that shows the part around the
// input cursor.
class TerminalPainter {
 public:
  // For a terminal in a UTF-8 locale or not, with `colorCount` colours.
  TerminalPainter(bool utf8, int colorCount);
  ~TerminalPainter();

  // The terminal cells a side for each cell of the page in a terminal of
  // `rows` by `columns`: 1, 2 or 4, the largest that fits beside the side
  // panel when that is shown.
  static int pageScale(const Screens& screens, int rows, int columns);

  // The frame of a terminal of `rows` by `columns` that shows the display,
  // with the terminal's cursor where the input cursor is.
  TerminalFrame paint(const Screens& screens, int rows, int columns);

  // The columns a terminal needs for the side panel beside the page's 80.
  static constexpr int sidePanelTerminalColumns = TextGrid::columns + SidePanel::columns;

  // True when a terminal of `columns` shows the side panel beside the page in
  // symbols: the page is shown, the panel holds something and the terminal
  // has its 40 columns right of the page's 80.
  static bool sidePanelShown(const Screens& screens, int columns);

  // The columns the side panel takes beside the page: its 40 where it holds
  // something, else none.
  static int sidePanelColumns(const Screens& screens);

  // The frame of a terminal of `rows` by `columns` that shows the page as a
  // picture of `pictureRows` by `pictureColumns` cells at its top left: those
  // cells blank, the side panel right of the picture where the panel holds
  // something and the terminal has its 40 columns to spare. The frame covers
  // only the picture and the panel: the rest of a huge terminal stays blank
  // without costing a cell.
  TerminalFrame paintBesidePicture(const Screens& screens, int pictureRows, int pictureColumns,
                                   int rows, int columns);

 private:
  // The terminal cell of a glyph in PC colours, through the table of colours.
  TerminalCell colour(const TerminalGlyph& glyph, bool blink, int fg, int bg) const {
    const CellColors& colors = colors_[(fg & 15) * 16 + (bg & 15)];
    return {glyph.ch, colors.fg, colors.bg, colors.bold, blink, glyph.lineDrawing};
  }
  TerminalFrame paintText(const TextScreen& text);
  TerminalFrame paintPage(const Screens& screens, int scale, bool panel);
  // Writes the side panel's 40 by 30 cells into the frame, its row 1 at the
  // frame's row 0 and its column 1 at the frame's column `left`; what lies
  // outside the frame is left out.
  void paintSidePanel(TerminalFrame& frame, const SidePanel& panel, int left);

  // The terminal's glyph of each code page 437 code, made at the first paint
  // (the line-drawing set is known once the terminal is set up).
  const std::array<TerminalGlyph, 256>& glyphs();

  bool utf8_;
  int colorCount_;
  std::array<TerminalGlyph, 256> glyphs_;
  bool glyphsMade_ = false;
  std::array<CellColors, 256> colors_;  // for each foreground and background
  PageCells pageCells_;
  TerminalViewport viewport_;
};

}  // namespace kelvoran
