#include "platform/terminal/TerminalGuard.h"

#include <curses.h>
#include <langinfo.h>
#include <term.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kelvoran {

namespace {

// DECSCUSR shapes: a steady block for insert mode, a steady underline for
// overwrite mode, 0 for the terminal's own.
constexpr int steadyBlock = 2;
constexpr int steadyUnderline = 4;
constexpr int terminalDefault = 0;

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
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  typeahead(-1);  // always finish an update, also when keys are waiting
  if (!std::getenv("ESCDELAY")) set_escdelay(25);
  if (has_colors()) {
    start_color();
    use_default_colors();
  }

  char* shape = tigetstr(const_cast<char*>("Ss"));
  if (shape && shape != reinterpret_cast<char*>(-1)) setCursorShape_ = shape;
  showCursor(false, false);
}

void TerminalGuard::shapeCursor(bool insertMode) {
  if (!screen_ || !setCursorShape_) return;
  int shape = insertMode ? steadyBlock : steadyUnderline;
  if (shape == cursorShape_) return;
  // putp() writes through standard output, not ncurses' own buffer.
  putp(tiparm(setCursorShape_, shape));
  std::fflush(stdout);
  cursorShape_ = shape;
}

void TerminalGuard::showCursor(bool visible, bool insertMode) {
  if (!screen_) return;
  // Without DECSCUSR the terminal's very visible cursor stands for insert mode.
  int visibility = !visible ? 0 : (insertMode && !setCursorShape_) ? 2 : 1;
  if (visibility == cursorVisibility_) return;
  curs_set(visibility);
  cursorVisibility_ = visibility;
}

void TerminalGuard::restore() {
  if (!screen_) return;
  if (cursorShape_ != -1) {
    putp(tiparm(setCursorShape_, terminalDefault));
    std::fflush(stdout);
  }
  endwin();  // shell modes, visible cursor, keypad off, primary screen
  delscreen(screen_);
  screen_ = nullptr;
}

}  // namespace kelvoran
