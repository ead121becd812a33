#pragma once

#include <string>

#include "platform/terminal/SignalWatch.h"

typedef struct screen SCREEN;

namespace kelvoran {

// All the terminal state the device changes, owned in one place: the signal
// handlers, the ncurses screen (alternate screen, raw keyboard without echo,
// keypad, colours) and the cursor shape. restore() or the destructor puts
// everything back: the modes the shell had, a visible cursor of the
// terminal's own shape and the primary screen.
class TerminalGuard {
 public:
  // Takes over the terminal on standard input and output; check ok().
  TerminalGuard();
  ~TerminalGuard() { restore(); }
  TerminalGuard(const TerminalGuard&) = delete;
  TerminalGuard& operator=(const TerminalGuard&) = delete;

  // False when ncurses could not start (the error says why).
  bool ok() const { return screen_ != nullptr; }
  const std::string& error() const { return error_; }

  // True when the locale's characters are UTF-8.
  bool utf8() const { return utf8_; }

  // Gives the cursor its shape for the editing mode: a steady block in insert
  // mode, a steady underline in overwrite mode, where the terminal has
  // DECSCUSR. Call it after an update, before showCursor().
  void shapeCursor(bool insertMode);

  // Shows the cursor (on a terminal without DECSCUSR, very visible in insert
  // mode) or hides it, at once; writes nothing when it is already so.
  void showCursor(bool visible, bool insertMode);

  // Puts back everything the guard changed; does nothing the second time.
  void restore();

  SignalWatch& signals() { return signals_; }

  // The ending signal that arrived (SIGINT, SIGTERM or SIGHUP), or 0.
  int endingSignal() const { return signals_.endingSignal(); }

 private:
  SignalWatch signals_;  // first: the handlers must stand before ncurses starts
  SCREEN* screen_ = nullptr;
  std::string error_;
  bool utf8_ = false;
  const char* setCursorShape_ = nullptr;  // the terminal's DECSCUSR, if it has one
  int cursorShape_ = -1;                  // the shape set, -1 for the terminal's own
  int cursorVisibility_ = -1;
};

}  // namespace kelvoran
