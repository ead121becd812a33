// The terminal's control strings, read from terminfo once.
#include "platform/terminal/TerminalCodes.h"

#include <algorithm>
#include <cstring>

#include "platform/terminal/TerminalColors.h"

// Last: term.h defines a macro for the long name of every capability.
#include <curses.h>
#include <term.h>

namespace kelvoran {

namespace {

// tputs hands each byte to a plain function that takes no argument of ours,
// so the string being filled is reached through this pointer, set only for
// the length of one tputs call on this thread.
thread_local std::string* tputsTarget = nullptr;

int appendToTarget(int ch) {
  tputsTarget->push_back(static_cast<char>(ch));
  return ch;
}

// A string capability of the current terminal as it stands, or empty.
std::string capability(const char* name) {
  char* value = tigetstr(name);
  if (!value || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

bool entryFlag(const char* name) {
  return tigetflag(name) > 0;
}

// The bytes a control string makes once its padding is done.
std::string padded(const char* code) {
  std::string out;
  if (!code || !*code) return out;
  if (!std::strstr(code, "$<")) return code;  // nothing for tputs to do
  tputsTarget = &out;
  tputs(code, 1, appendToTarget);
  tputsTarget = nullptr;
  return out;
}

// The bytes of a control string with its parameters filled in.
template <typename... Args>
std::string withParameters(const std::string& code, Args... parameters) {
  if (code.empty()) return {};
  return padded(tiparm(code.c_str(), parameters...));
}

// The shorter of two ways to make the same move; empty ones do not count.
std::string shorter(std::string a, std::string b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return b.size() < a.size() ? b : a;
}

// What ncurses draws for a VT100 line-drawing name that the terminal's set
// lacks.
char asciiStandIn(char name) {
  switch (name) {
    case 'q':
    case 'p':
    case 'r':
      return '-';
    case 'x':
      return '|';
    case 'a':
      return ':';
    case 'f':
      return '\'';
    case '~':
      return 'o';
    case ',':
    case 'y':
      return '<';
    case '+':
    case 'z':
      return '>';
    case '.':
      return 'v';
    case '-':
      return '^';
    case 'g':
    case 'h':
    case 'i':
    case '0':
      return '#';
    case '{':
      return '*';
    case '|':
      return '!';
    case '}':
      return 'f';
    default:
      return '+';  // corners, tees, the cross, the diamond
  }
}

std::string repeated(const std::string& once, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += once;
  return out;
}

}  // namespace

TerminalCodes::TerminalCodes() {
  // Each string and the terminfo capability it is read from.
  static constexpr struct {
    Text text;
    const char* capability;
  } strings[] = {
      {Text::resetAttributes, "sgr0"},
      {Text::defaultColors, "op"},
      {Text::bold, "bold"},
      {Text::blink, "blink"},
      {Text::lineDrawingOn, "smacs"},
      {Text::lineDrawingOff, "rmacs"},
      {Text::lineDrawingReady, "enacs"},
      {Text::clearScreen, "clear"},
      {Text::clearToEnd, "el"},
      {Text::hideCursor, "civis"},
      {Text::showCursor, "cnorm"},
      {Text::showCursorVeryVisible, "cvvis"},
      {Text::enterScreen, "smcup"},
      {Text::leaveScreen, "rmcup"},
      {Text::insertOff, "rmir"},
      {Text::autoMarginsOn, "smam"},
      {Text::keypadOn, "smkx"},
      {Text::keypadOff, "rmkx"},
      {Text::audibleBell, "bel"},
      {Text::left1, "cub1"},
      {Text::right1, "cuf1"},
      {Text::cursorAddress, "cup"},
      {Text::columnAddress, "hpa"},
      {Text::leftN, "cub"},
      {Text::rightN, "cuf"},
      {Text::setForeground, "setaf"},
      {Text::setBackground, "setab"},
      {Text::setCursorShape, "Ss"},
      {Text::eraseN, "ech"},
      {Text::scrollRegion, "csr"},
      {Text::visibleBell, "flash"},
  };
  static constexpr struct {
    Flag flag;
    const char* capability;
  } flags[] = {
      {Flag::autoMargins, "am"},
      {Flag::lateWrap, "xenl"},
      {Flag::movesWithAttributes, "msgr"},
      {Flag::erasesInColor, "bce"},
  };
  for (const auto& s : strings) {
    std::string& value = texts_[static_cast<std::size_t>(s.text)];
    value = capability(s.capability);
    if (s.text <= Text::lastPadded) value = padded(value.c_str());
  }
  for (const auto& f : flags) flags_[static_cast<std::size_t>(f.flag)] = entryFlag(f.capability);
  entryRows_ = std::max(0, tigetnum("lines"));
  entryColumns_ = std::max(0, tigetnum("cols"));

  std::string& setForeground = texts_[static_cast<std::size_t>(Text::setForeground)];
  std::string& setBackground = texts_[static_cast<std::size_t>(Text::setBackground)];
  if (setForeground.empty() || setBackground.empty()) {
    // Older entries number their colours the PC way.
    setForeground = capability("setf");
    setBackground = capability("setb");
    pcColorOrder_ = true;
  }
  if (!setForeground.empty() && !setBackground.empty())
    colorCount_ = std::max(0, tigetnum("colors"));
  // acsc pairs each VT100 name with the letter that draws it in the set.
  const std::string pairs = capability("acsc");
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    const auto name = static_cast<unsigned char>(pairs[i]);
    if (name < lineDrawing_.size()) lineDrawing_[name] = pairs[i + 1];
  }
}

void TerminalCodes::useLineDrawing(TerminalFrame& frame) const {
  const bool hasSet = !lineDrawingOn().empty();
  for (TerminalCell& cell : frame.cells) {
    if (!cell.lineDrawing) continue;
    const char name = cell.ch >= 0 && cell.ch < 128 ? static_cast<char>(cell.ch) : 0;
    const char drawn = hasSet ? lineDrawing_[static_cast<unsigned char>(name)] : 0;
    if (drawn) {
      cell.ch = static_cast<unsigned char>(drawn);
    } else {
      cell.ch = static_cast<unsigned char>(asciiStandIn(name));
      cell.lineDrawing = false;
    }
  }
}

std::string TerminalCodes::cursorTo(int row, int column) const {
  return withParameters(text(Text::cursorAddress), row, column);
}

std::string TerminalCodes::columnTo(int column) const {
  return withParameters(text(Text::columnAddress), column);
}

std::string TerminalCodes::cursorLeft(int n) const {
  return shorter(repeated(text(Text::left1), n), withParameters(text(Text::leftN), n));
}

std::string TerminalCodes::cursorRight(int n) const {
  return shorter(repeated(text(Text::right1), n), withParameters(text(Text::rightN), n));
}

std::string TerminalCodes::eraseCells(int n) const {
  return withParameters(text(Text::eraseN), n);
}

std::string TerminalCodes::foreground(int color) const {
  return withParameters(text(Text::setForeground), pcColorOrder_ ? terminalColor(color) : color);
}

std::string TerminalCodes::background(int color) const {
  return withParameters(text(Text::setBackground), pcColorOrder_ ? terminalColor(color) : color);
}

std::string TerminalCodes::scrollRegion(int top, int bottom) const {
  return withParameters(text(Text::scrollRegion), top, bottom);
}

std::string TerminalCodes::visibleBell() const {
  return padded(text(Text::visibleBell).c_str());
}

std::string TerminalCodes::cursorShape(int shape) const {
  return withParameters(text(Text::setCursorShape), shape);
}

}  // namespace kelvoran
