// The shown screen composed into palette dots, with the blink and the input
// cursor, and the side panel's picture.
#include "platform/frame/Frame.h"

#include <algorithm>
#include <cstring>

#include "screen/Font.h"

namespace kelvoran {

namespace {

// The line-input cursor fills the bottom 2 scanlines of its cell in overwrite
// mode and the lower half in insert mode, in the cell's foreground colour.
constexpr int overwriteCursorTop = Frame::cellHeight - 2;
constexpr int insertCursorTop = Frame::cellHeight / 2;

bool cursorAt(const TextScreen& text, int row, int column) {
  return text.inputCursorVisible() && text.inputCursorRow() == row &&
         text.inputCursorColumn() == column;
}

// Writes a cell's glyph (or, without it, its background alone) in the
// cell's two colours into rows of `rowWidth` dots from `origin`.
void drawCell(const Cell& cell, bool showGlyph, std::uint8_t* origin, int rowWidth) {
  const Glyph& shape = glyph(cell.ch);
  const std::uint8_t fg = cell.fg & 15;
  const std::uint8_t bg = cell.bg & 15;
  for (int y = 0; y < Frame::cellHeight; ++y) {
    const std::uint8_t bits = showGlyph ? shape[y] : 0;
    std::uint8_t* line = origin + y * rowWidth;
    for (int x = 0; x < Frame::cellWidth; ++x) line[x] = (bits & (0x80 >> x)) ? fg : bg;
  }
}

}  // namespace

void composeTextCell(const TextScreen& text, int row, int column, bool blinkOn, Frame& frame) {
  const Cell& cell = text.cell(row, column);
  std::uint8_t* origin = frame.colours.data() + (row - 1) * Frame::cellHeight * Frame::width +
                         (column - 1) * Frame::cellWidth;
  drawCell(cell, blinkOn || !cell.blink, origin, Frame::width);
  if (!blinkOn || !cursorAt(text, row, column)) return;
  const int top = text.insertMode() ? insertCursorTop : overwriteCursorTop;
  for (int y = top; y < Frame::cellHeight; ++y) {
    std::memset(origin + y * Frame::width, cell.fg & 15, Frame::cellWidth);
  }
}

void composeFrame(const Screens& screens, bool blinkOn, Frame& frame) {
  static_assert(TextScreen::rowCount * Frame::cellHeight <= Frame::maxHeight);
  static_assert(TextGrid::columns * Frame::cellWidth == Frame::width);
  static_assert(GraphicsPage::width == Frame::width && GraphicsPage::height == Frame::maxHeight);
  if (screens.pageShown()) {
    frame.height = GraphicsPage::height;
    std::transform(screens.page.pixels().begin(), screens.page.pixels().end(),
                   frame.colours.begin(), [](std::uint8_t colour) { return colour & 15; });
    return;
  }
  frame.height = TextScreen::rowCount * Frame::cellHeight;
  for (int row = 1; row <= TextScreen::rowCount; ++row) {
    for (int column = 1; column <= TextGrid::columns; ++column) {
      composeTextCell(screens.text, row, column, blinkOn, frame);
    }
  }
}

void composePanel(const SidePanel& panel, PanelFrame& frame) {
  for (int row = 1; row <= SidePanel::rows; ++row) {
    for (int column = 1; column <= SidePanel::columns; ++column) {
      std::uint8_t* origin = frame.colours.data() +
                             (row - 1) * Frame::cellHeight * PanelFrame::width +
                             (column - 1) * Frame::cellWidth;
      drawCell(panel.cell(row, column), true, origin, PanelFrame::width);
    }
  }
}

std::vector<BlinkRun> blinkRuns(const Screens& screens) {
  std::vector<BlinkRun> runs;
  if (screens.pageShown()) return runs;
  const TextScreen& text = screens.text;
  bool cursorHeld = false;
  for (int row = 1; row <= TextScreen::rowCount; ++row) {
    for (int column = 1; column <= TextGrid::columns; ++column) {
      if (!text.cell(row, column).blink) continue;
      if (!runs.empty() && runs.back().row == row && runs.back().last == column - 1) {
        runs.back().last = column;
      } else {
        runs.push_back({row, column, column});
      }
      cursorHeld |= cursorAt(text, row, column);
    }
  }
  if (text.inputCursorVisible() && !cursorHeld) {
    const int row = text.inputCursorRow();
    const int column = text.inputCursorColumn();
    runs.push_back({row, column, column});
  }
  return runs;
}

bool somethingBlinks(const Screens& screens) {
  if (screens.pageShown()) return false;
  const TextScreen& text = screens.text;
  if (text.inputCursorVisible()) return true;
  for (int row = 1; row <= TextScreen::rowCount; ++row) {
    for (int column = 1; column <= TextGrid::columns; ++column) {
      if (text.cell(row, column).blink) return true;
    }
  }
  return false;
}

}  // namespace kelvoran
