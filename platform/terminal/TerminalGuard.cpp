#include "platform/terminal/TerminalGuard.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <utility>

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

}  // namespace

TerminalGuard::TerminalGuard() {
  // Only the character type follows the user's locale: numbers are printed
  // and read the same way everywhere.
  std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  screen_ = newterm(nullptr, stdout, stdin);
  if (!screen_) {
    const char* term = std::getenv("TERM");
    error_ = term && *term ? std::string("the terminal type \"") + term + "\" is not known"
                           : std::string("TERM does not name the terminal type");
    return;
  }
  raw();     // every key as it is typed; Ctrl+C is a key, not a signal
  noecho();  // the device shows only what the screens hold
  nonl();
  keys_ = newpad(1, 1);
  if (!keys_) {
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    error_ = "the terminal's keyboard cannot be set up";
    return;
  }
  keypad(keys_, TRUE);
  nodelay(keys_, TRUE);  // keys are read only after poll() saw them
  intrflush(keys_, FALSE);
  if (!std::getenv("ESCDELAY")) set_escdelay(25);
  // ncurses' only update: it clears the screen and sends the modes it set up,
  // which it holds back until then. From here on only the frames draw.
  doupdate();

  TerminalCodes codes;
  colorCount_ = codes.colorCount();
  renderer_.emplace(std::move(codes));
}

void TerminalGuard::present(const TerminalFrame& frame) {
  if (renderer_) writeAll(renderer_->render(frame));
}

void TerminalGuard::redraw() {
  if (!screen_) return;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  renderer_->forget();
}

void TerminalGuard::suspend() {
  if (!screen_) return;
  writeAll(renderer_->release());
  endwin();
  signals_.stopProcess();
  doupdate();           // after endwin, ncurses' way back: the program's modes and screen
  keypad(keys_, TRUE);  // at once, not with the next key read, which it would miss
  renderer_->forget();
}

int TerminalGuard::readKey(unsigned& ch) {
  if (!keys_) return ERR;
  wint_t key = 0;
  int status = wget_wch(keys_, &key);
  ch = static_cast<unsigned>(key);
  return status;
}

void TerminalGuard::beep() {
  if (screen_) ::beep();
}

void TerminalGuard::restore() {
  if (!screen_) return;
  writeAll(renderer_->release());
  renderer_.reset();
  delwin(keys_);
  keys_ = nullptr;
  endwin();  // shell modes, keypad off, primary screen
  delscreen(screen_);
  screen_ = nullptr;
}

}  // namespace kelvoran
