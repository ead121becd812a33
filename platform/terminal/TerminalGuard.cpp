// The terminal taken, written to and given back.
#include "platform/terminal/TerminalGuard.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <utility>

// Last: term.h defines a macro for the long name of every capability.
#include <curses.h>
#include <term.h>

namespace kelvoran {

namespace {

// Sets the terminal's modes, once its output has gone out or at once.
void setModes(const termios& modes, int when) {
  while (tcsetattr(STDIN_FILENO, when, &modes) < 0 && errno == EINTR) {
  }
}

// How long giving the terminal back may take when the terminal reads nothing.
constexpr std::chrono::milliseconds lastWriteLimit{60};

// Every key as it is typed, one byte at a time: no line editing, no echo, no
// signals from the keyboard (Ctrl+C is a key), no flow control, carriage
// return and newline kept apart both ways.
termios rawModes(termios modes) {
  modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | IXOFF | BRKINT | PARMRK);
  modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR | OCRNL);
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

// Reports an earlier program may have left on and that the keys never need:
// mouse tracking in each of its encodings, and focus events. Then pasted text
// between markers, so that a paste is never taken for keys. Terminals that
// lack these private modes ignore them.
constexpr const char* inputModesOn =
    "\033[?1000l\033[?1002l\033[?1003l\033[?1005l\033[?1006l\033[?1015l\033[?1004l"
    "\033[?2004h";
constexpr const char* inputModesOff = "\033[?2004l";

// A positive number from the environment, or 0.
int environmentNumber(const char* name) {
  const char* text = std::getenv(name);
  return text ? std::max(0, std::atoi(text)) : 0;
}

}  // namespace

TerminalGuard::TerminalGuard() {
  // Only the character type follows the user's locale: numbers are printed
  // and read the same way everywhere.
  std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  const char* term = std::getenv("TERM");
  if (!term || !*term) {
    error_ =
        "TERM is not set: set it to the type of this terminal (for example "
        "TERM=xterm-256color), or set KELVORAN_DISPLAY=window for a window of its own";
    return;
  }
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
    error_ = std::string("the terminal type \"") + term + "\" is not known";
    return;
  }
  terminal_ = cur_term;
  // Every frame places the cursor where it draws.
  char* cursorAddress = tigetstr("cup");
  if (!cursorAddress || cursorAddress == reinterpret_cast<char*>(-1)) {
    error_ = std::string("the terminal type \"") + term +
             "\" cannot move its cursor: set TERM to the type of a terminal that can (for "
             "example TERM=xterm-256color)";
    return;
  }
  if (tcgetattr(STDIN_FILENO, &shellModes_) != 0) {
    error_ = "the terminal's modes cannot be read";
    return;
  }
  programModes_ = rawModes(shellModes_);

  codes_.emplace();
  colorCount_ = codes_->colorCount();
  measure();
  taken_ = true;
  take();
}

// The kernel's idea of the size first; the environment's LINES and COLUMNS,
// then the entry, where it has none.
void TerminalGuard::measure() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows_ = size.ws_row;
    columns_ = size.ws_col;
    return;
  }
  const TerminalCodes& codes = *codes_;
  rows_ = environmentNumber("LINES");
  columns_ = environmentNumber("COLUMNS");
  if (rows_ == 0) rows_ = codes.entryRows() > 0 ? codes.entryRows() : 24;
  if (columns_ == 0) columns_ = codes.entryColumns() > 0 ? codes.entryColumns() : 80;
}

// The alternate screen, then what the frames take for granted and an earlier
// program may have changed: the whole screen scrolls, no insert mode, lines
// wrap at the margin, the line-drawing set ready; keypad on for the cursor
// keys terminfo describes; no mouse or focus reports, pastes marked.
void TerminalGuard::take() {
  setModes(programModes_, TCSADRAIN);
  const TerminalCodes& codes = *codes_;
  output_.send(codes.enterScreen() + codes.scrollRegion(0, rows_ - 1) + codes.insertOff() +
                   codes.autoMarginsOn() + codes.lineDrawingReady() + codes.keypadOn() +
                   inputModesOn,
               signals_);
  // What a fault gives back, without knowing the frame's attributes.
  signals_.arm(output_.descriptor(),
               plainRelease() + codes.cursorTo(rows_ - 1, 0) + codes.leaveScreen() +
                   codes.keypadOff() + inputModesOff,
               shellModes_);
}

// Every attribute, the colours, the line-drawing set and the cursor as the
// terminal has them at the start, whatever the frames left.
std::string TerminalGuard::plainRelease() const {
  const TerminalCodes& codes = *codes_;
  return codes.resetAttributes() + codes.defaultColors() + codes.lineDrawingOff() +
         codes.showCursor() + codes.cursorShape(0);
}

// Attributes and cursor as the terminal had them, the cursor on the bottom
// row (where a terminal without an alternate screen leaves the shell's prompt
// after the program's screen) or home on a cleared screen, the primary
// screen, keypad off, the shell's modes. Within a short limit, even when the
// terminal reads nothing.
void TerminalGuard::giveBack(const std::string& release) {
  signals_.disarm();
  const TerminalCodes& codes = *codes_;
  const bool clear = clearOnRestore_ && codes.leaveScreen().empty() && !codes.clearScreen().empty();
  // An image is cleared with the screen it stands on, before the screen is left.
  const std::string image = imageShown_ ? imageEraser_ + codes.clearScreen() : std::string();
  setImageShown(false);
  output_.sendLast(image + (release.empty() ? plainRelease() : release) +
                       (clear ? codes.clearScreen() : codes.cursorTo(rows_ - 1, 0)) +
                       codes.leaveScreen() + codes.keypadOff() + inputModesOff,
                   lastWriteLimit);
  setModes(shellModes_, TCSANOW);
}

void TerminalGuard::setImageShown(bool shown, std::string eraser) {
  imageShown_ = shown;
  imageEraser_ = std::move(eraser);
  // A fault gives the terminal back at once: the eraser goes first then too.
  signals_.armImageEraser(shown ? imageEraser_ + codes_->clearScreen() : std::string());
}

bool TerminalGuard::send(const std::string& bytes, const TerminalOutput::Interrupted& interrupted) {
  return taken_ && output_.send(bytes, signals_, interrupted);
}

void TerminalGuard::redraw() {
  if (taken_) measure();
}

void TerminalGuard::suspend(const std::string& release) {
  if (!taken_) return;
  giveBack(release);
  signals_.stopProcess();
  measure();
  take();
}

void TerminalGuard::beep() {
  if (!taken_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastBell_ < bellGap) return;
  lastBell_ = now;
  const TerminalCodes& codes = *codes_;
  output_.send(codes.audibleBell().empty() ? codes.visibleBell() : codes.audibleBell(), signals_);
}

void TerminalGuard::restore(const std::string& release) {
  if (taken_) giveBack(release);
  taken_ = false;
  if (terminal_) del_curterm(terminal_);
  terminal_ = nullptr;
}

}  // namespace kelvoran
