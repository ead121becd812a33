// The painter: the screens' cells (or the page's, through PageCells) in the
// terminal's characters and colours, cut to the terminal's size, before the
// renderer turns the frame into bytes.
#include "platform/terminal/TerminalPainter.h"

#include <algorithm>

#include "platform/terminal/PageCells.h"
#include "platform/terminal/TerminalColors.h"
#include "platform/terminal/TerminalGlyphs.h"

namespace kelvoran {

TerminalPainter::TerminalPainter(bool utf8, int colorCount) : utf8_(utf8), colorCount_(colorCount) {
  for (int fg = 0; fg < 16; ++fg)
    for (int bg = 0; bg < 16; ++bg) colors_[fg * 16 + bg] = cellColors(fg, bg, colorCount);
}

TerminalPainter::~TerminalPainter() = default;

bool TerminalPainter::sidePanelShown(const Screens& screens, int columns) {
  return screens.pageShown() && !screens.side.empty() && columns >= sidePanelTerminalColumns;
}

int TerminalPainter::sidePanelColumns(const Screens& screens) {
  return screens.side.empty() ? 0 : SidePanel::columns;
}

int TerminalPainter::pageScale(const Screens& screens, int rows, int columns) {
  // The side panel comes first; the detail takes what is left.
  if (sidePanelShown(screens, columns)) columns -= SidePanel::columns;
  for (int scale : {4, 2})
    if (columns >= TextGrid::columns * scale && rows >= GraphicsPage::rowCount * scale)
      return scale;
  return 1;
}

TerminalFrame TerminalPainter::paint(const Screens& screens, int rows, int columns) {
  const TextGrid& grid = screens.shownGrid();
  const int scale = screens.pageShown() ? pageScale(screens, rows, columns) : 1;
  TerminalFrame whole = screens.pageShown()
                            ? paintPage(screens, scale, sidePanelShown(screens, columns))
                            : paintText(screens.text);
  std::optional<TerminalViewport::Spot> cursor;
  if (grid.inputCursorVisible() && screens.pageShown()) {
    const PageCells::Spot spot = pageCells_.place(grid.inputCursorRow(), grid.inputCursorColumn());
    cursor = TerminalViewport::Spot{spot.row, spot.column};
  } else if (grid.inputCursorVisible()) {
    cursor = TerminalViewport::Spot{grid.inputCursorRow() - 1, grid.inputCursorColumn() - 1};
  }
  const int viewRows = std::clamp(rows, 0, whole.rowCount);
  const int viewColumns = std::clamp(columns, 0, whole.columnCount);
  const TerminalViewport::Offset offset =
      viewport_.follow(whole.rowCount, whole.columnCount, viewRows, viewColumns, cursor);
  if (viewRows == whole.rowCount && viewColumns == whole.columnCount) {
    whole.terminalRows = rows;
    whole.terminalColumns = columns;
  } else {
    TerminalFrame view(viewRows, viewColumns, rows, columns);
    for (int row = 0; row < viewRows; ++row)
      std::copy_n(whole.cells.begin() +
                      static_cast<std::ptrdiff_t>(whole.index(row + offset.row, offset.column)),
                  viewColumns,
                  view.cells.begin() + static_cast<std::ptrdiff_t>(view.index(row, 0)));
    whole = std::move(view);
  }
  if (cursor) {
    whole.cursorRow = cursor->row - offset.row;
    whole.cursorColumn = cursor->column - offset.column;
    whole.cursorVisible = whole.cursorRow >= 0 && whole.cursorRow < viewRows &&
                          whole.cursorColumn >= 0 && whole.cursorColumn < viewColumns;
    whole.insertMode = grid.insertMode();
  }
  return whole;
}

const std::array<TerminalGlyph, 256>& TerminalPainter::glyphs() {
  if (!glyphsMade_) {
    for (int each = 0; each < 256; ++each)
      glyphs_[each] = cp437Glyph(static_cast<std::uint8_t>(each), utf8_);
    glyphsMade_ = true;
  }
  return glyphs_;
}

TerminalFrame TerminalPainter::paintText(const TextScreen& text) {
  TerminalFrame frame(TextScreen::rowCount, TextGrid::columns);
  const std::array<TerminalGlyph, 256>& glyph = glyphs();
  TerminalCell* out = frame.cells.data();
  for (int row = 1; row <= TextScreen::rowCount; ++row) {
    for (int column = 1; column <= TextGrid::columns; ++column) {
      const Cell& cell = text.cell(row, column);
      *out++ = colour(glyph[cell.ch], cell.blink, cell.fg, cell.bg);
    }
  }
  return frame;
}

TerminalFrame TerminalPainter::paintPage(const Screens& screens, int scale, bool panel) {
  const std::vector<PageCell>& cells = pageCells_.render(screens.page, scale);
  const int pageRows = GraphicsPage::rowCount * scale;
  const int pageColumns = TextGrid::columns * scale;
  TerminalFrame frame(pageRows, pageColumns + (panel ? SidePanel::columns : 0));
  const std::array<TerminalGlyph, 256>& glyph = glyphs();
  const PageCell* in = cells.data();
  for (int row = 0; row < pageRows; ++row) {
    TerminalCell* out = &frame.at(row, 0);
    for (int column = 0; column < pageColumns; ++column, ++in)
      *out++ = colour(in->symbol ? symbolGlyph(in->symbol, utf8_) : glyph[in->code], false, in->fg,
                      in->bg);
  }
  if (panel) paintSidePanel(frame, screens.side, pageColumns);
  return frame;
}

TerminalFrame TerminalPainter::paintBesidePicture(const Screens& screens, int pictureRows,
                                                  int pictureColumns, int rows, int columns) {
  const int wanted = sidePanelColumns(screens);
  const bool panel = wanted > 0 && columns - pictureColumns >= wanted;
  TerminalFrame frame(std::min(rows, std::max(pictureRows, panel ? SidePanel::rows : 0)),
                      pictureColumns + (panel ? SidePanel::columns : 0), rows, columns);
  if (panel) paintSidePanel(frame, screens.side, pictureColumns);
  return frame;
}

void TerminalPainter::paintSidePanel(TerminalFrame& frame, const SidePanel& panel, int left) {
  const std::array<TerminalGlyph, 256>& glyph = glyphs();
  for (int row = 1; row <= SidePanel::rows && row <= frame.rowCount; ++row) {
    for (int column = 1; column <= SidePanel::columns; ++column) {
      const int at = left + column - 1;
      if (at < 0 || at >= frame.columnCount) continue;
      const Cell& cell = panel.cell(row, column);
      frame.at(row - 1, at) = colour(glyph[cell.ch], cell.blink, cell.fg, cell.bg);
    }
  }
}

}  // namespace kelvoran
