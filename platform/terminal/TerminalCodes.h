#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/terminal/TerminalFrame.h"

namespace kelvoran {

// The control strings of the current terminal type (the one setupterm read),
// read from terminfo once, and the bytes they make with their parameters and
// padding, each made once for each set of parameters. A string the terminal
// lacks is empty.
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
  bool hasCursorShape() const { return !setCursorShape_.empty(); }
  // Sets the cursor's shape by its DECSCUSR number, 0 for the terminal's own.
  std::string cursorShape(int shape) const;

  // Writing the last column wraps to the next row (am), and does so only
  // with the next character (xenl).
  bool autoMargins() const { return autoMargins_; }
  bool lateWrap() const { return lateWrap_; }
  // The cursor may move while attributes are set (msgr).
  bool movesWithAttributes() const { return movesWithAttributes_; }
  // Erased cells take the background colour set (bce); otherwise the default.
  bool erasesInColor() const { return erasesInColor_; }

  // Erases n cells from the cursor on, which stays where it is (ech).
  std::string eraseCells(int n) const;

  // Strings without parameters, their padding done.
  const std::string& resetAttributes() const { return resetAttributes_; }  // sgr0
  const std::string& defaultColors() const { return defaultColors_; }      // op
  const std::string& bold() const { return bold_; }
  const std::string& blink() const { return blink_; }
  // Makes the frame's line-drawing cells, named by their VT100 letters,
  // what this terminal draws for them: a letter of its line-drawing set where
  // acsc maps the name, else an ASCII stand-in ('+', '-', '|', ...).
  void useLineDrawing(TerminalFrame& frame) const;
  const std::string& lineDrawingOn() const { return lineDrawingOn_; }    // smacs
  const std::string& lineDrawingOff() const { return lineDrawingOff_; }  // rmacs
  const std::string& clearScreen() const { return clearScreen_; }        // clear, also homes
  const std::string& clearToEnd() const {
    return clearToEnd_;
  }  // el, from the cursor to the row's end
  const std::string& hideCursor() const { return hideCursor_; }                        // civis
  const std::string& showCursor() const { return showCursor_; }                        // cnorm
  const std::string& showCursorVeryVisible() const { return showCursorVeryVisible_; }  // cvvis
  const std::string& enterScreen() const { return enterScreen_; }  // smcup, the alternate screen
  const std::string& leaveScreen() const { return leaveScreen_; }  // rmcup
  const std::string& insertOff() const { return insertOff_; }      // rmir
  const std::string& autoMarginsOn() const { return autoMarginsOn_; }  // smam
  // Makes rows top to bottom the scrolling region (csr); the cursor goes home.
  std::string scrollRegion(int top, int bottom) const;
  const std::string& keypadOn() const { return keypadOn_; }    // smkx, keys as terminfo says
  const std::string& keypadOff() const { return keypadOff_; }  // rmkx
  const std::string& audibleBell() const { return bell_; }     // bel
  // flash, where bel is missing; made when asked for, as its padding is a
  // pause of its own.
  std::string visibleBell() const;

  // The size the entry gives (lines, cols), 0 where it gives none.
  int entryRows() const { return entryRows_; }
  int entryColumns() const { return entryColumns_; }

 private:
  // What a parametrised string does, part of the key it is remembered by.
  enum class Made : std::uint64_t {
    cursorTo,
    columnTo,
    cursorLeft,
    cursorRight,
    eraseCells,
    foreground,
    background,
    cursorShape,
    scrollRegion
  };
  // The bytes made for a kind of string and its parameters, made by `make`
  // the first time only.
  template <typename Make>
  std::string remembered(Made what, int a, int b, Make make) const;

  mutable std::unordered_map<std::uint64_t, std::string> made_;
  std::string cursorAddress_;  // the raw strings that take parameters
  std::string columnAddress_;
  std::string left1_;
  std::string leftN_;
  std::string right1_;
  std::string rightN_;
  std::string setForeground_;
  std::string setBackground_;
  bool pcColorOrder_ = false;  // setf/setb: colours numbered blue, green, red
  std::string setCursorShape_;
  std::string eraseN_;
  int colorCount_ = 0;
  bool autoMargins_ = false;
  bool lateWrap_ = false;
  bool movesWithAttributes_ = false;
  bool erasesInColor_ = false;
  std::string resetAttributes_;
  std::string defaultColors_;
  std::string bold_;
  std::string blink_;
  std::array<char, 128> lineDrawing_{};  // acsc: a VT100 name's letter in the set, or 0
  std::string lineDrawingOn_;
  std::string lineDrawingOff_;
  std::string clearScreen_;
  std::string clearToEnd_;
  std::string hideCursor_;
  std::string showCursor_;
  std::string showCursorVeryVisible_;
  std::string enterScreen_;
  std::string leaveScreen_;
  std::string scrollRegion_;
  std::string insertOff_;
  std::string autoMarginsOn_;
  std::string keypadOn_;
  std::string keypadOff_;
  std::string bell_;
  std::string flash_;
  int entryRows_ = 0;
  int entryColumns_ = 0;
};

}  // namespace kelvoran
