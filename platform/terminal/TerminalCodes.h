// The terminal's control strings, read from terminfo once: the vocabulary
// every byte of a frame is written in.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/terminal/TerminalFrame.h"

namespace kelvoran {

// The control strings of the current terminal type (the one setupterm read),
// read from terminfo once, and the bytes they make with their parameters and
// padding. A string the terminal lacks is empty.
class TerminalCodes {
 public:
  // Reads the current terminal type's entry.
  TerminalCodes();

  // Moves the cursor to a row and column counted from 0 (cup).
  std::string cursorTo(int row, int column) const;
  // Moves the cursor to a column of its row (hpa).
  std::string columnTo(int column) const;
  // Moves the cursor n columns left or right within its row.
  std::string cursorLeft(int n) const;
  std::string cursorRight(int n) const;

  // Sets the foreground or background colour, a terminal colour number.
  std::string foreground(int color) const;
  std::string background(int color) const;

  // The number of colours the terminal can set, 0 for a monochrome one.
  int colorCount() const { return colorCount_; }
  // True when the terminal has DECSCUSR (Ss) for the cursor's shape.
  bool hasCursorShape() const { return !text(Text::setCursorShape).empty(); }
  // Sets the cursor's shape by its DECSCUSR number, 0 for the terminal's own.
  std::string cursorShape(int shape) const;

  // Writing the last column wraps to the next row (am), and does so only
  // with the next character (xenl).
  bool autoMargins() const { return flag(Flag::autoMargins); }
  bool lateWrap() const { return flag(Flag::lateWrap); }
  // The cursor may move while attributes are set (msgr).
  bool movesWithAttributes() const { return flag(Flag::movesWithAttributes); }
  // Erased cells take the background colour set (bce); otherwise the default.
  bool erasesInColor() const { return flag(Flag::erasesInColor); }

  // Erases n cells from the cursor on, which stays where it is (ech).
  std::string eraseCells(int n) const;

  // Strings without parameters, their padding done.
  const std::string& resetAttributes() const { return text(Text::resetAttributes); }
  const std::string& defaultColors() const { return text(Text::defaultColors); }
  const std::string& bold() const { return text(Text::bold); }
  const std::string& blink() const { return text(Text::blink); }
  // Makes the frame's line-drawing cells, named by their VT100 letters,
  // what this terminal draws for them: a letter of its line-drawing set where
  // acsc maps the name, else an ASCII stand-in ('+', '-', '|', ...).
  void useLineDrawing(TerminalFrame& frame) const;
  // Makes the line-drawing set ready for lineDrawingOn (enacs), where the
  // terminal needs that once.
  const std::string& lineDrawingReady() const { return text(Text::lineDrawingReady); }
  const std::string& lineDrawingOn() const { return text(Text::lineDrawingOn); }
  const std::string& lineDrawingOff() const { return text(Text::lineDrawingOff); }
  // Clears the screen and homes the cursor.
  const std::string& clearScreen() const { return text(Text::clearScreen); }
  // Clears from the cursor to the end of its row.
  const std::string& clearToEnd() const { return text(Text::clearToEnd); }
  const std::string& hideCursor() const { return text(Text::hideCursor); }
  const std::string& showCursor() const { return text(Text::showCursor); }
  const std::string& showCursorVeryVisible() const { return text(Text::showCursorVeryVisible); }
  // The alternate screen, and back to the primary one.
  const std::string& enterScreen() const { return text(Text::enterScreen); }
  const std::string& leaveScreen() const { return text(Text::leaveScreen); }
  const std::string& insertOff() const { return text(Text::insertOff); }
  const std::string& autoMarginsOn() const { return text(Text::autoMarginsOn); }
  // Makes rows top to bottom the scrolling region (csr); the cursor goes home.
  std::string scrollRegion(int top, int bottom) const;
  // Keys as terminfo's key strings say, and back.
  const std::string& keypadOn() const { return text(Text::keypadOn); }
  const std::string& keypadOff() const { return text(Text::keypadOff); }
  const std::string& audibleBell() const { return text(Text::audibleBell); }
  // flash, where bel is missing; made when asked for, as its padding is a
  // pause of its own.
  std::string visibleBell() const;

  // The size the entry gives (lines, cols), 0 where it gives none.
  int entryRows() const { return entryRows_; }
  int entryColumns() const { return entryColumns_; }

 private:
  // The entry's strings, by what they do. The ones up to `lastPadded` are
  // used as they are, their padding done once; the others take parameters or
  // a pause of their own and are made when asked for.
  enum class Text : std::size_t {
    resetAttributes,
    defaultColors,
    bold,
    blink,
    lineDrawingOn,
    lineDrawingOff,
    lineDrawingReady,
    clearScreen,
    clearToEnd,
    hideCursor,
    showCursor,
    showCursorVeryVisible,
    enterScreen,
    leaveScreen,
    insertOff,
    autoMarginsOn,
    keypadOn,
    keypadOff,
    audibleBell,
    left1,
    right1,
    lastPadded = right1,
    cursorAddress,
    columnAddress,
    leftN,
    rightN,
    setForeground,
    setBackground,
    setCursorShape,
    eraseN,
    scrollRegion,
    visibleBell,
    count
  };
  // The entry's flags.
  enum class Flag : std::size_t {
    autoMargins,
    lateWrap,
    movesWithAttributes,
    erasesInColor,
    count
  };

  const std::string& text(Text t) const { return texts_[static_cast<std::size_t>(t)]; }
  bool flag(Flag f) const { return flags_[static_cast<std::size_t>(f)]; }

  std::array<std::string, static_cast<std::size_t>(Text::count)> texts_;
  std::array<bool, static_cast<std::size_t>(Flag::count)> flags_{};
  bool pcColorOrder_ = false;  // setf/setb: colours numbered blue, green, red
  int colorCount_ = 0;
  std::array<char, 128> lineDrawing_{};  // acsc: a VT100 name's letter in the set, or 0
  int entryRows_ = 0;
  int entryColumns_ = 0;
};

}  // namespace kelvoran
