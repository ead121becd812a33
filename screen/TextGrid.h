// A grid of text cells with one cursor and the printing rules.
#pragma once

#include <cstdint>
#include <string_view>

namespace kelvoran {

// The printing rules shared by the text screen (25 rows, window 1-24) and the
// text cells of the graphics page (30 rows, window 1-29): one cursor, items
// that wrap to the next row when they do not fit, a line end that scrolls the
// window at its last row or below it, and the line-input cursor.
class TextGrid {
 public:
  static constexpr int columns = 80;

  TextGrid(int rows, int windowRows) : rows_(rows), windowRows_(windowRows) {}
  virtual ~TextGrid() = default;
  TextGrid(const TextGrid&) = delete;
  TextGrid& operator=(const TextGrid&) = delete;

  int rows() const { return rows_; }
  int windowRows() const { return windowRows_; }

  // The cell where the next character goes; the column may be 81, one past
  // the last, after a character was written in column 80.
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }

  // Moves the cursor to a row 1..rows() and a column 1..80 (81 allowed).
  void moveCursor(int row, int column);

  // Prints a code page 437 text at the cursor as one item; with endOfLine set
  // the line is ended afterwards.
  void printText(std::string_view text, bool endOfLine);

  // Prints a text at a row and column and ends the line: how every screen
  // places its fixed texts.
  void printAt(int row, int column, std::string_view text) {
    moveCursor(row, column);
    printText(text, true);
  }

  // Prints a single in the common number format as one item; never ends the line.
  void printNumber(float value);

  // Moves the cursor to column 1 of the next row; on the window's last row or
  // below it the window scrolls up by one row instead.
  void endLine();

  // Writes one character at the cursor (ending the line first when the cursor
  // stands at column 81) and moves the cursor one column right.
  void writeChar(std::uint8_t ch);

  // Writes a character into a cell in the current colours without moving the
  // cursor. Used by the printing rules and by the line editor's redraws.
  virtual void putCell(int row, int column, std::uint8_t ch) = 0;

  // Writes characters into the cells of a row from a column on, as putCell
  // does one by one; the page draws a whole run line by line.
  virtual void putCells(int row, int column, std::string_view text) {
    for (char ch : text) putCell(row, column++, static_cast<std::uint8_t>(ch));
  }

  // The line-input cursor, shown only while a line is read. `show` places it
  // at the text cursor (column 81 shows in column 80); `hide` removes it.
  void showInputCursor(bool insertMode);
  void hideInputCursor();
  bool inputCursorVisible() const { return inputCursorVisible_; }
  bool insertMode() const { return insertMode_; }
  int inputCursorRow() const { return inputCursorRow_; }
  int inputCursorColumn() const { return inputCursorColumn_; }

  // Counts every change of what the grid shows, so a device can skip
  // presenting a screen that did not change.
  std::uint64_t revision() const { return revision_; }

 protected:
  // Scrolls the window (rows 1..windowRows()) up by one row and blanks its
  // last row in the current colours. Rows below the window stay.
  virtual void scrollWindow() = 0;

  // Draws or removes the input cursor at a cell (the page combines a glyph by
  // exclusive-or; the text screen leaves it to the device).
  virtual void drawInputCursor(int /*row*/, int /*column*/, bool /*insertMode*/) {}

  // Puts the text cursor home (clearing the screen).
  void homeCursor() { cursorRow_ = 1, cursorColumn_ = 1; }
  void touch() { ++revision_; }

 private:
  int rows_;
  int windowRows_;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool inputCursorVisible_ = false;
  bool insertMode_ = false;
  int inputCursorRow_ = 1;
  int inputCursorColumn_ = 1;
  std::uint64_t revision_ = 0;
};

}  // namespace kelvoran
