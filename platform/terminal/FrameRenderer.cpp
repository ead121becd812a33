// The frame renderer: cells in, the fewest bytes that show them out.
#include "platform/terminal/FrameRenderer.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <initializer_list>
#include <utility>

namespace kelvoran {

namespace {

// DECSCUSR shapes: a steady block for insert mode, a steady underline for
// overwrite mode, 0 for the terminal's own.
constexpr int steadyBlock = 2;
constexpr int steadyUnderline = 4;
constexpr int terminalDefault = 0;

// The bytes of a character in the locale's encoding. One that the locale
// cannot encode, or that does not take exactly one cell, shows as '?', so
// that the cursor always moves one cell per cell written.
std::string encoded(wchar_t ch) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  std::size_t length = ::wcwidth(ch) == 1 ? std::wcrtomb(bytes, ch, &state) : std::size_t(-1);
  if (length == std::size_t(-1)) return "?";
  return std::string(bytes, length);
}

}  // namespace

FrameRenderer::FrameRenderer(TerminalCodes codes) : codes_(std::move(codes)) {}

void FrameRenderer::appendCharacter(std::string& out, wchar_t ch) const {
  // Printable ASCII is itself in every locale.
  if (ch >= 0x20 && ch < 0x7F) {
    out += static_cast<char>(ch);
    return;
  }
  out += encoded(ch);
}

FrameRenderer::Pen FrameRenderer::penOf(const TerminalCell& cell) {
  return Pen{cell.fg, cell.bg, cell.bold, cell.blink, cell.lineDrawing};
}

std::string FrameRenderer::render(const TerminalFrame& frame) {
  std::string out;
  // A cursor no longer wanted goes before the cells are drawn, and so does
  // one whose state is not known, so that it never wanders over them.
  if (visibility_ != Visibility::Hidden &&
      (!frame.cursorVisible || visibility_ == Visibility::Unknown)) {
    out += codes_.hideCursor();
    visibility_ = Visibility::Hidden;
  }
  bool drawAll = false;
  if (rows_ != frame.rowCount || columns_ != frame.columnCount ||
      terminalRows_ != frame.terminalRows || terminalColumns_ != frame.terminalColumns) {
    rows_ = frame.rowCount;
    columns_ = frame.columnCount;
    terminalRows_ = frame.terminalRows;
    terminalColumns_ = frame.terminalColumns;
    // Cleared with the pen reset, every cell is a blank in the terminal's own
    // colours and needs drawing only when the frame has something else there.
    // A terminal that erases in the colour set is cleared in the frame's
    // commonest blank where the frame covers it whole: a page's background
    // then costs nothing.
    const TerminalCell blank = clearingBlank(frame);
    shown_.assign(frame.cells.size(), blank);
    if (codes_.clearScreen().empty()) {
      drawAll = true;
    } else {
      resetPen(out);
      if (blank != TerminalCell{}) usePen(out, penOf(blank));
      out += codes_.clearScreen();
      cursor_ = Place{0, 0};
    }
  }
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_;) {
      const TerminalCell& cell = frame.at(row, column);
      if (!drawAll && cell == shown_[cellIndex(row, column)]) {
        ++column;
      } else if (int end = erasableRun(frame, row, column, drawAll); end > column) {
        erase(out, row, column, end, cell);
        column = end;
      } else {
        put(out, row, column++, cell);
      }
    }
  }
  placeCursor(out, frame);
  return out;
}

TerminalCell FrameRenderer::clearingBlank(const TerminalFrame& frame) const {
  if (!codes_.erasesInColor() || frame.rowCount != frame.terminalRows ||
      frame.columnCount != frame.terminalColumns)
    return TerminalCell{};
  // The few kinds of blank a frame has, counted.
  struct Count {
    TerminalCell blank;
    std::size_t cells = 0;
  };
  std::array<Count, 8> counts{};
  std::size_t kinds = 0;
  std::size_t last = 0;  // blanks come in runs: the kind of the last one first
  for (const TerminalCell& cell : frame.cells) {
    if (cell.ch != L' ' || cell.lineDrawing || cell.blink) continue;
    if (last >= kinds || !(counts[last].blank == cell)) {
      last = 0;
      while (last < kinds && !(counts[last].blank == cell)) ++last;
      if (last == kinds) {
        if (kinds == counts.size()) continue;
        counts[kinds++].blank = cell;
      }
    }
    ++counts[last].cells;
  }
  TerminalCell commonest{};
  std::size_t most = 0;
  for (std::size_t at = 0; at < kinds; ++at) {
    if (counts[at].cells > most) {
      most = counts[at].cells;
      commonest = counts[at].blank;
    }
  }
  return commonest;
}

void FrameRenderer::put(std::string& out, int row, int column, const TerminalCell& cell) {
  shown_[cellIndex(row, column)] = cell;
  bool lastColumn = column == terminalColumns_ - 1;
  // Where writing the bottom right cell would scroll the screen, it stays as
  // it is.
  if (lastColumn && row == terminalRows_ - 1 && codes_.autoMargins() && !codes_.lateWrap()) return;
  moveTo(out, row, column);
  usePen(out, penOf(cell));
  appendCharacter(out, cell.ch);
  // After the last column the cursor has wrapped or waits to: the next move
  // goes by address.
  if (lastColumn) {
    cursor_.reset();
  } else {
    cursor_ = Place{row, column + 1};
  }
}

int FrameRenderer::erasableRun(const TerminalFrame& frame, int row, int column,
                               bool drawAll) const {
  const TerminalCell& blank = frame.at(row, column);
  if (blank.ch != L' ' || blank.lineDrawing) return column;
  if (blank.bg >= 0 && !codes_.erasesInColor()) return column;
  int end = column;
  int changed = 0;
  for (; end < columns_ && frame.at(row, end) == blank; ++end)
    if (drawAll || blank != shown_[cellIndex(row, end)]) ++changed;
  int length = end - column;
  const std::string& erasing = toLineEnd(end) ? codes_.clearToEnd() : codes_.eraseCells(length);
  if (erasing.empty()) return column;
  // Erasing leaves the cursor at the run's start, to be moved past a run that
  // ends within the row.
  std::size_t cost = erasing.size() + (toLineEnd(end) ? 0 : codes_.cursorRight(length).size());
  return cost < static_cast<std::size_t>(changed) ? end : column;
}

void FrameRenderer::erase(std::string& out, int row, int column, int end,
                          const TerminalCell& blank) {
  moveTo(out, row, column);
  usePen(out, penOf(blank));
  out += toLineEnd(end) ? codes_.clearToEnd() : codes_.eraseCells(end - column);
  for (int at = column; at < end; ++at) shown_[cellIndex(row, at)] = blank;
}

void FrameRenderer::moveTo(std::string& out, int row, int column) {
  if (cursor_ == Place{row, column}) return;
  // The shortest of the ways to get there, the first of equals; an empty one
  // is a way the terminal lacks.
  std::string jump = codes_.cursorTo(row, column);
  if (cursor_ && cursor_->row == row) {
    const int from = cursor_->column;
    for (const std::string& way :
         {codes_.columnTo(column),
          column < from ? codes_.cursorLeft(from - column) : codes_.cursorRight(column - from)})
      if (!way.empty() && (jump.empty() || way.size() < jump.size())) jump = way;
  }
  // A terminal that cannot move with attributes set moves with them reset.
  bool resetFirst = !codes_.movesWithAttributes() && pen_ && *pen_ != Pen{};
  std::size_t cost = jump.size() + (resetFirst ? codes_.resetAttributes().size() : 0);
  if (!rewrite(out, row, column, cost)) {
    if (resetFirst) resetPen(out);
    out += jump;
  }
  cursor_ = Place{row, column};
}

bool FrameRenderer::rewrite(std::string& out, int row, int toColumn, std::size_t limit) const {
  if (!cursor_ || cursor_->row != row || toColumn <= cursor_->column || !pen_) return false;
  const std::size_t start = out.size();
  for (int column = cursor_->column; column < toColumn; ++column) {
    const TerminalCell& cell = shown_[cellIndex(row, column)];
    if (penOf(cell) != *pen_) {
      out.resize(start);
      return false;
    }
    appendCharacter(out, cell.ch);
    if (out.size() - start > limit) {
      out.resize(start);
      return false;
    }
  }
  return true;
}

void FrameRenderer::usePen(std::string& out, const Pen& want) {
  if (pen_ && *pen_ == want) return;
  // Bold and blink end only with every attribute; so do colours going back
  // to the default on a terminal that cannot set the default pair.
  bool toDefault = pen_ && ((want.fg < 0 && pen_->fg >= 0) || (want.bg < 0 && pen_->bg >= 0));
  if (!pen_ || (pen_->bold && !want.bold) || (pen_->blink && !want.blink) ||
      (toDefault && codes_.defaultColors().empty()))
    resetPen(out);
  Pen& pen = *pen_;
  if (want.bold && !pen.bold) out += codes_.bold();
  if (want.blink && !pen.blink) out += codes_.blink();
  if (want.lineDrawing != pen.lineDrawing)
    out += want.lineDrawing ? codes_.lineDrawingOn() : codes_.lineDrawingOff();
  if ((want.fg < 0 && pen.fg >= 0) || (want.bg < 0 && pen.bg >= 0)) {
    out += codes_.defaultColors();
    pen.fg = pen.bg = -1;
  }
  if (want.fg != pen.fg) out += codes_.foreground(want.fg);
  if (want.bg != pen.bg) out += codes_.background(want.bg);
  pen = want;
}

void FrameRenderer::resetPen(std::string& out) {
  // sgr0 ends every attribute, the line-drawing set and the colours.
  if (codes_.resetAttributes().empty()) {
    out += codes_.defaultColors() + codes_.lineDrawingOff();
  } else {
    out += codes_.resetAttributes();
  }
  pen_ = Pen{};
}

void FrameRenderer::placeCursor(std::string& out, const TerminalFrame& frame) {
  if (!frame.cursorVisible) return;  // hidden before the cells
  moveTo(out, frame.cursorRow, frame.cursorColumn);
  // The cursor takes its shape for the editing mode, then shows.
  if (codes_.hasCursorShape()) {
    int shape = frame.insertMode ? steadyBlock : steadyUnderline;
    if (shape != shape_) out += codes_.cursorShape(shape);
    shape_ = shape;
  }
  // Without DECSCUSR the terminal's very visible cursor stands for insert mode.
  const Visibility visibility =
      frame.insertMode && !codes_.hasCursorShape() ? Visibility::VeryVisible : Visibility::Normal;
  if (visibility == visibility_) return;
  // Very visible is a visible cursor made more so: a hidden one shows first.
  if (visibility == Visibility::Normal || visibility_ != Visibility::Normal)
    out += codes_.showCursor();
  if (visibility == Visibility::VeryVisible) out += codes_.showCursorVeryVisible();
  visibility_ = visibility;
}

std::string FrameRenderer::release() {
  std::string out;
  if (!pen_ || *pen_ != Pen{}) {
    if (!pen_ || pen_->fg >= 0 || pen_->bg >= 0) out += codes_.defaultColors();
    resetPen(out);
  }
  if (shape_) out += codes_.cursorShape(terminalDefault);
  shape_.reset();
  if (visibility_ != Visibility::Normal) out += codes_.showCursor();
  visibility_ = Visibility::Normal;
  return out;
}

void FrameRenderer::forget() {
  rows_ = columns_ = terminalRows_ = terminalColumns_ = 0;
  shown_.clear();
  pen_.reset();
  cursor_.reset();
  visibility_ = Visibility::Unknown;
}

}  // namespace kelvoran
