// The line editor: the editing keys on one line of a text grid, and the
// rules that accept or refuse the line at Enter.
#include "LineEditor.h"

#include <algorithm>
#include <vector>

#include "ProgramEnd.h"

namespace kelvoran {

namespace {

constexpr std::size_t maxLength = 255;
constexpr std::size_t tabWidth = 8;

// Letters and digits make the words that Ctrl+Left and Ctrl+Right move by.
bool isWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// One line being edited on a grid. The line's characters stand one after
// another from the cell where editing began, continuing in column 1 of a new
// row each time a row is full. A new row is made by a line end from the row
// before, so it may scroll the window; the rows the line already occupies are
// kept track of as they move up with the window.
class LineEdit {
 public:
  LineEdit(TextGrid& grid, Keyboard& keyboard)
      : grid_(grid),
        keyboard_(keyboard),
        startColumn_(grid.cursorColumn()),
        rows_{grid.cursorRow()} {}

  // Edits until Enter and returns the line; the line is ended from the
  // cursor's row and the input cursor is hidden.
  std::string edit() {
    showCursor();
    for (;;) {
      Key key = keyboard_.waitKey();
      if (key.code == KeyCode::Enter) break;
      handle(key);
    }
    grid_.hideInputCursor();
    placeCursor(pos_);
    grid_.endLine();
    return line_;
  }

 private:
  void handle(const Key& key) {
    std::size_t size = line_.size();
    switch (key.code) {
      case KeyCode::Character:
        if (key.ch < 32) return keyboard_.beep();
        return enter(1, static_cast<char>(key.ch));
      case KeyCode::Tab:
        return enter(tabWidth - pos_ % tabWidth, ' ');
      case KeyCode::Insert:
        return change([&] { insert_ = !insert_; });
      case KeyCode::Backspace:
        if (pos_ > 0) return change([&] { erase(--pos_, 1); });
        if (size > 0) return change([&] { erase(0, 1); });
        return;
      case KeyCode::Delete:
        if (pos_ < size) return change([&] { erase(pos_, 1); });
        return;
      case KeyCode::Left:
        if (pos_ > 0) return change([&] { --pos_; });
        return;
      case KeyCode::Right:
        if (pos_ == size) return enter(1, ' ');
        return change([&] { ++pos_; });
      case KeyCode::Home:
        return moveTo(0);
      case KeyCode::End:
        return moveTo(size);
      case KeyCode::CtrlLeft:
        return moveTo(previousWord());
      case KeyCode::CtrlRight:
        return moveTo(nextWord());
      case KeyCode::CtrlEnd:
        return change([&] {
          erase(pos_, size - pos_);
          insert_ = false;
        });
      case KeyCode::Escape:
        return change([&] {
          erase(0, size);
          pos_ = 0;
          insert_ = false;
        });
      case KeyCode::Break:
        return breakOff();
      case KeyCode::Function:
        return;
      case KeyCode::Enter:  // handled by edit()
      case KeyCode::Other:
        return keyboard_.beep();
    }
  }

  // Runs a change with the input cursor taken away, then shows it at the new
  // position: the page draws the cursor into its pixels, so no cell may change
  // under it.
  template <typename Change>
  void change(Change apply) {
    grid_.hideInputCursor();
    apply();
    showCursor();
  }

  // Moves the cursor to a line position and returns to overwrite mode.
  void moveTo(std::size_t index) {
    change([&] {
      pos_ = index;
      insert_ = false;
    });
  }

  // Enters `count` copies of a character at the cursor (replacing in
  // overwrite mode, pushing the rest right in insert mode), or only beeps when
  // the line would grow beyond its limit.
  void enter(std::size_t count, char ch) {
    std::size_t size = line_.size();
    std::size_t newSize = insert_ ? size + count : std::max(size, pos_ + count);
    if (newSize > maxLength) return keyboard_.beep();
    change([&] {
      if (insert_) {
        line_.insert(pos_, count, ch);
      } else {
        line_.replace(pos_, std::min(count, size - pos_), count, ch);
      }
      redrawFrom(pos_, size);
      pos_ += count;
    });
  }

  void erase(std::size_t from, std::size_t count) {
    std::size_t size = line_.size();
    line_.erase(from, count);
    redrawFrom(from, size);
  }

  std::size_t previousWord() const {
    std::size_t p = pos_;
    while (p > 0 && !isWordChar(line_[p - 1])) --p;
    while (p > 0 && isWordChar(line_[p - 1])) --p;
    return p;
  }

  std::size_t nextWord() const {
    std::size_t p = pos_;
    while (p < line_.size() && isWordChar(line_[p])) ++p;
    while (p < line_.size() && !isWordChar(line_[p])) ++p;
    return p;
  }

  // Writes "*Break*" after the typed text and ends the program.
  [[noreturn]] void breakOff() {
    grid_.hideInputCursor();
    placeCursor(line_.size());
    for (char c : std::string_view("*Break*")) grid_.writeChar(static_cast<std::uint8_t>(c));
    throw ProgramEnd::breakKey();
  }

  // The offset of a line position from column 1 of the line's first row.
  std::size_t offset(std::size_t index) const { return startColumn_ - 1 + index; }
  std::size_t rowIndex(std::size_t index) const { return offset(index) / TextGrid::columns; }
  int column(std::size_t index) const {
    return static_cast<int>(offset(index) % TextGrid::columns) + 1;
  }

  // Makes sure the line has its k-th row, ending the line from the last row as
  // often as needed; a line end that scrolls the window moves up every row of
  // the line that lies inside the window.
  void makeRow(std::size_t k) {
    while (rows_.size() <= k) {
      int last = rows_.back();
      grid_.moveCursor(last, 1);
      grid_.endLine();
      if (last >= grid_.windowRows()) {
        for (int& row : rows_)
          if (row <= grid_.windowRows()) --row;
      }
      rows_.push_back(grid_.cursorRow());
    }
  }

  // Moves the text cursor to a line position. The position after a line that
  // ends in column 80 has no row yet; the cursor then stands at column 81 of
  // the last row, as after printing up to column 80.
  void placeCursor(std::size_t index) {
    std::size_t k = rowIndex(index);
    if (k < rows_.size()) {
      grid_.moveCursor(rows_[k], column(index));
    } else {
      grid_.moveCursor(rows_.back(), TextGrid::columns + 1);
    }
  }

  // Redraws the line from a position on, blanking the cells that a line of
  // `oldSize` characters used beyond the line's new end.
  void redrawFrom(std::size_t from, std::size_t oldSize) {
    std::size_t end = std::max(line_.size(), oldSize);
    for (std::size_t i = from; i < end; ++i) {
      makeRow(rowIndex(i));
      char ch = i < line_.size() ? line_[i] : ' ';
      grid_.putCell(rows_[rowIndex(i)], column(i), static_cast<std::uint8_t>(ch));
    }
  }

  void showCursor() {
    placeCursor(pos_);
    grid_.showInputCursor(insert_);
  }

  TextGrid& grid_;
  Keyboard& keyboard_;
  std::string line_;
  std::size_t pos_ = 0;
  bool insert_ = false;  // every line starts in overwrite mode
  std::size_t startColumn_;
  std::vector<int> rows_;  // the grid row of each of the line's rows
};

}  // namespace

std::string readLine(TextGrid& grid, Keyboard& keyboard, std::string_view prompt) {
  for (;;) {
    for (char c : prompt) grid.writeChar(static_cast<std::uint8_t>(c));
    std::string line = LineEdit(grid, keyboard).edit();
    if (auto item = lineItem(line)) return *item;
    grid.endLine();
    grid.printText("Redo from start", true);
  }
}

std::optional<std::string> lineItem(std::string_view line) {
  auto skipBlanks = [&line](std::size_t i) {
    while (i < line.size() && line[i] == ' ') ++i;
    return i;
  };
  std::size_t i = skipBlanks(0);
  std::string item;
  if (i < line.size() && line[i] == '"') {
    std::size_t close = line.find('"', i + 1);
    if (close == std::string_view::npos) return std::string(line.substr(i + 1));
    item = line.substr(i + 1, close - i - 1);
    i = close + 1;
  } else {
    std::size_t end = std::min(line.find(',', i), line.size());
    std::size_t last = end;
    while (last > i && line[last - 1] == ' ') --last;
    item = line.substr(i, last - i);
    i = end;
  }
  if (skipBlanks(i) != line.size()) return std::nullopt;
  return item;
}

}  // namespace kelvoran
