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

// Writes all of a text to standard output; stops quietly on a terminal that
// is gone, which the key wait then reports.
void writeAll(const std::string& text) {
  const char* at = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t written = write(STDOUT_FILENO, at, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    at += written;
    left -= static_cast<std::size_t>(written);
  }
}

// Sets the terminal's modes once its output has gone out.
void setModes(const termios& modes) {
  while (tcsetattr(STDIN_FILENO, TCSADRAIN, &modes) < 0 && errno == EINTR) {
  }
}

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

  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
    const char* term = std::getenv("TERM");
    error_ = term && *term ? std::string("the terminal type \"") + term + "\" is not known"
                           : std::string("TERM does not name the terminal type");
    return;
  }
  terminal_ = cur_term;
  if (tcgetattr(STDIN_FILENO, &shellModes_) != 0) {
    error_ = "the terminal's modes cannot be read";
    return;
  }
  programModes_ = rawModes(shellModes_);

  TerminalCodes codes;
  colorCount_ = codes.colorCount();
  renderer_.emplace(std::move(codes));
  measure();
  taken_ = true;
  take();
  // ncurses' line-drawing table comes with its screen, which only a locale
  // without UTF-8 needs.
  if (!utf8_ && !startLineDrawing()) {
    restore();
    error_ = "the terminal's line-drawing characters cannot be set up";
  }
}

bool TerminalGuard::startLineDrawing() {
  if (screen_) return true;
  nowhere_ = std::fopen("/dev/null", "w");
  if (!nowhere_) return false;
  screen_ = newterm(nullptr, nowhere_, stdin);
  if (!screen_) {
    stopLineDrawing();
    return false;
  }
  // ncurses read the same entry again, and it is the current one now.
  del_curterm(terminal_);
  terminal_ = nullptr;
  return true;
}

void TerminalGuard::stopLineDrawing() {
  if (screen_) {
    endwin();  // into the null output; the modes it knows are not the terminal's
    delscreen(screen_);
  }
  screen_ = nullptr;
  if (nowhere_) std::fclose(nowhere_);
  nowhere_ = nullptr;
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
  const TerminalCodes& codes = renderer_->codes();
  rows_ = environmentNumber("LINES");
  columns_ = environmentNumber("COLUMNS");
  if (rows_ == 0) rows_ = codes.entryRows() > 0 ? codes.entryRows() : 24;
  if (columns_ == 0) columns_ = codes.entryColumns() > 0 ? codes.entryColumns() : 80;
}

// The alternate screen, then what the frames take for granted and an earlier
// program may have changed: the whole screen scrolls, no insert mode, lines
// wrap at the margin; keypad on for the cursor keys terminfo describes; no
// mouse or focus reports, pastes marked.
void TerminalGuard::take() {
  setModes(programModes_);
  const TerminalCodes& codes = renderer_->codes();
  writeAll(codes.enterScreen() + codes.scrollRegion(0, rows_ - 1) + codes.insertOff() +
           codes.autoMarginsOn() + codes.keypadOn() + inputModesOn);
  renderer_->forget();
}

// Attributes and cursor as the terminal had them, the cursor on the bottom
// row (where a terminal without an alternate screen leaves the shell's prompt
// after the program's screen), the primary screen, keypad off, the shell's
// modes.
void TerminalGuard::giveBack() {
  const TerminalCodes& codes = renderer_->codes();
  // An image is cleared with the screen it stands on, before the screen is left.
  if (imageShown_) writeAll(imageEraser_ + codes.clearScreen());
  setImageShown(false);
  writeAll(renderer_->release() + codes.cursorTo(rows_ - 1, 0) + codes.leaveScreen() +
           codes.keypadOff() + inputModesOff);
  setModes(shellModes_);
}

void TerminalGuard::present(const TerminalFrame& frame, const std::string& over) {
  if (!taken_) return;
  writeAll(renderer_->render(frame) + over);
  if (!over.empty()) renderer_->loseCursor();
}

void TerminalGuard::write(const std::string& bytes) {
  writeAll(bytes);
}

void TerminalGuard::redraw() {
  if (!taken_) return;
  measure();
  renderer_->forget();
}

void TerminalGuard::suspend() {
  if (!taken_) return;
  giveBack();
  signals_.stopProcess();
  measure();
  take();
}

void TerminalGuard::beep() {
  if (!taken_) return;
  const TerminalCodes& codes = renderer_->codes();
  writeAll(codes.audibleBell().empty() ? codes.visibleBell() : codes.audibleBell());
}

void TerminalGuard::restore() {
  if (taken_) giveBack();
  taken_ = false;
  stopLineDrawing();
  renderer_.reset();
  if (terminal_) del_curterm(terminal_);
  terminal_ = nullptr;
}

}  // namespace kelvoran
