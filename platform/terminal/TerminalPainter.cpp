#include "platform/terminal/TerminalPainter.h"

#include <sstream>
#include <string>
#include <vector>

#include "platform/terminal/PageCells.h"
#include "platform/terminal/TerminalColors.h"

namespace kelvoran {

TerminalPainter::TerminalPainter(bool utf8, int colorCount)
    : utf8_(utf8), colorCount_(colorCount) {}

TerminalPainter::~TerminalPainter() = default;

int TerminalPainter::rowsNeeded(const Screens& screens) {
  return screens.pageShown() ? GraphicsPage::rowCount : TextScreen::rowCount;
}

TerminalFrame TerminalPainter::paint(const Screens& screens, int rows, int columns) {
  TerminalFrame frame(rows, columns);
  int needed = rowsNeeded(screens);
  if (rows < needed || columns < TextGrid::columns) {
    paintNotice(frame, needed);
  } else if (screens.pageShown()) {
    paintPage(frame, screens.page);
  } else {
    paintText(frame, screens.text);
  }
  return frame;
}

void TerminalPainter::put(TerminalFrame& frame, int row, int column, const TerminalGlyph& glyph,
                          bool blink, int fg, int bg) const {
  CellColors colors = cellColors(fg, bg, colorCount_);
  frame.at(row - 1, column - 1) =
      TerminalCell{glyph.ch, colors.fg, colors.bg, colors.bold, blink, glyph.lineDrawing};
}

void TerminalPainter::paintText(TerminalFrame& frame, const TextScreen& text) {
  for (int row = 1; row <= TextScreen::rowCount; ++row) {
    for (int column = 1; column <= TextGrid::columns; ++column) {
      const Cell& cell = text.cell(row, column);
      put(frame, row, column, cp437Glyph(cell.ch, utf8_), cell.blink, cell.fg, cell.bg);
    }
  }
}

void TerminalPainter::paintPage(TerminalFrame& frame, const GraphicsPage& page) {
  if (!pageCells_)
    pageCells_ = std::make_unique<PageCells>(utf8_ ? PageCells::Symbols::Unicode
                                                   : PageCells::Symbols::Ascii);
  std::optional<XorCursor> cursor;
  if (page.inputCursorVisible())
    cursor = XorCursor{page.inputCursorRow(), page.inputCursorColumn(), page.color()};
  std::vector<PageCell> cells = pageCells_->render(page.pixels(), cursor);
  for (int row = 1; row <= GraphicsPage::rowCount; ++row) {
    for (int column = 1; column <= TextGrid::columns; ++column) {
      const PageCell& cell = cells[(row - 1) * TextGrid::columns + (column - 1)];
      TerminalGlyph glyph = cell.symbol ? symbolGlyph(cell.symbol) : cp437Glyph(cell.code, utf8_);
      put(frame, row, column, glyph, false, cell.fg, cell.bg);
    }
  }
}

void TerminalPainter::paintNotice(TerminalFrame& frame, int rowsNeeded) {
  int columns = frame.columnCount;
  std::ostringstream text;
  text << "This screen needs a terminal of at least " << TextGrid::columns << "x" << rowsNeeded
       << " characters; this one is " << columns << "x" << frame.rowCount
       << ". Please make it larger.";
  // Word-wrapped to the terminal's width, as far as its rows go, in the
  // terminal's own colours.
  std::istringstream words(text.str());
  std::vector<std::string> lines(1);
  for (std::string word; words >> word;) {
    if (!lines.back().empty() && static_cast<int>(lines.back().size() + 1 + word.size()) > columns)
      lines.emplace_back();
    lines.back() += (lines.back().empty() ? "" : " ") + word;
  }
  for (int row = 0; row < static_cast<int>(lines.size()) && row < frame.rowCount; ++row)
    for (int column = 0; column < static_cast<int>(lines[row].size()) && column < columns; ++column)
      frame.at(row, column).ch = static_cast<wchar_t>(lines[row][column]);
}

}  // namespace kelvoran
