#include "platform/terminal/TerminalPainter.h"

#include <curses.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/terminal/PageCells.h"
#include "platform/terminal/TerminalGlyphs.h"

namespace kelvoran {

TerminalPainter::TerminalPainter(bool utf8) : utf8_(utf8) {}

TerminalPainter::~TerminalPainter() = default;

int TerminalPainter::rowsNeeded(const Screens& screens) {
  return screens.pageShown() ? GraphicsPage::rowCount : TextScreen::rowCount;
}

void TerminalPainter::paint(const Screens& screens) {
  werase(stdscr);
  int rows = rowsNeeded(screens);
  if (LINES < rows || COLS < TextGrid::columns) {
    paintNotice(rows);
  } else if (screens.pageShown()) {
    paintPage(screens.page);
  } else {
    paintText(screens.text);
  }
}

void TerminalPainter::put(int row, int column, wchar_t ch, unsigned attributes, int fg, int bg) {
  CellColors colors = pairs_.colors(fg, bg);
  wchar_t text[2] = {ch, L'\0'};
  cchar_t cell;
  setcchar(&cell, text, attributes | colors.attributes, colors.pair, nullptr);
  // The bottom right cell of the terminal reports an error for the cursor
  // that cannot move on, but the character is written.
  mvwadd_wch(stdscr, row - 1, column - 1, &cell);
}

void TerminalPainter::paintText(const TextScreen& text) {
  for (int row = 1; row <= TextScreen::rowCount; ++row) {
    for (int column = 1; column <= TextGrid::columns; ++column) {
      const Cell& cell = text.cell(row, column);
      TerminalGlyph glyph = cp437Glyph(cell.ch, utf8_);
      put(row, column, glyph.ch, glyph.attributes | (cell.blink ? A_BLINK : 0), cell.fg, cell.bg);
    }
  }
}

void TerminalPainter::paintPage(const GraphicsPage& page) {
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
      put(row, column, glyph.ch, glyph.attributes, cell.fg, cell.bg);
    }
  }
}

void TerminalPainter::paintNotice(int rowsNeeded) {
  std::ostringstream text;
  text << "This screen needs a terminal of at least " << TextGrid::columns << "x" << rowsNeeded
       << " characters; this one is " << COLS << "x" << LINES << ". Please make it larger.";
  // Word-wrapped to the terminal's width, as far as its rows go.
  std::istringstream words(text.str());
  std::vector<std::string> lines(1);
  for (std::string word; words >> word;) {
    if (!lines.back().empty() && static_cast<int>(lines.back().size() + 1 + word.size()) > COLS)
      lines.emplace_back();
    lines.back() += (lines.back().empty() ? "" : " ") + word;
  }
  for (int row = 0; row < static_cast<int>(lines.size()) && row < LINES; ++row)
    mvwaddnstr(stdscr, row, 0, lines[row].c_str(), COLS);
}

}  // namespace kelvoran
