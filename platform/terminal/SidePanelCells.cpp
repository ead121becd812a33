// The side panel in terminal cells: copied into the frame right of the page
// before the frame goes to the renderer.
#include "platform/terminal/SidePanelCells.h"

#include "platform/terminal/TerminalColors.h"
#include "platform/terminal/TerminalGlyphs.h"

namespace kelvoran {

bool sidePanelShown(const Screens& screens, int columns) {
  return screens.pageShown() && !screens.side.empty() && columns >= sidePanelTerminalColumns;
}

void paintSidePanel(TerminalFrame& frame, const SidePanel& panel, int left, bool utf8,
                    int colorCount) {
  for (int row = 1; row <= SidePanel::rows && row <= frame.rowCount; ++row) {
    for (int column = 1; column <= SidePanel::columns; ++column) {
      const int at = left + column - 1;
      if (at < 0 || at >= frame.columnCount) continue;
      const Cell& cell = panel.cell(row, column);
      frame.at(row - 1, at) =
          terminalCell(cp437Glyph(cell.ch, utf8), cell.blink, cell.fg, cell.bg, colorCount);
    }
  }
}

}  // namespace kelvoran
