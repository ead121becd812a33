#pragma once

#include <optional>
#include <string>

#include "platform/terminal/FrameRenderer.h"
#include "platform/terminal/SignalWatch.h"

typedef struct screen SCREEN;
typedef struct _win_st WINDOW;

namespace kelvoran {

// All the terminal state the device changes, owned in one place: the signal
// handlers, the ncurses screen (alternate screen, raw keyboard without echo,
// keypad) through which keys are read, and what the frames presented left on
// the terminal (attributes, cursor visibility and shape). restore() or the
// destructor puts everything back: the modes the shell had, attributes reset,
// a visible cursor of the terminal's own shape and the primary screen.
//
// ncurses reads the keys and looks after the terminal's modes and size, but
// never draws: the frames go out through the FrameRenderer, and keys are read
// through a pad, the one kind of window ncurses does not refresh on its own
// before it reads.
class TerminalGuard {
 public:
  // Takes over the terminal on standard input and output; check ok().
  TerminalGuard();
  ~TerminalGuard() { restore(); }
  TerminalGuard(const TerminalGuard&) = delete;
  TerminalGuard& operator=(const TerminalGuard&) = delete;

  // False when ncurses could not start (the error says why), and once the
  // terminal is given back.
  bool ok() const { return screen_ != nullptr; }
  const std::string& error() const { return error_; }

  // True when the locale's characters are UTF-8.
  bool utf8() const { return utf8_; }
  // The number of colours the terminal can set, 0 for a monochrome one.
  int colorCount() const { return colorCount_; }

  // Shows a frame, writing in one go only what changed since the last one.
  void present(const TerminalFrame& frame);

  // Takes the terminal's size anew after a resize, or after the program was
  // stopped and continued, and has the next frame drawn whole.
  void redraw();

  // Gives the terminal back to the shell and stops the program (SIGTSTP);
  // once it is continued, takes the terminal again and has the next frame
  // drawn whole.
  void suspend();

  // The next key ncurses decoded (wget_wch's status and character), without
  // waiting; ERR when none is there.
  int readKey(unsigned& ch);

  // Rings the terminal's bell.
  void beep();

  // Puts back everything the guard changed; does nothing the second time.
  void restore();

  SignalWatch& signals() { return signals_; }

  // The ending signal that arrived (SIGINT, SIGTERM or SIGHUP), or 0.
  int endingSignal() const { return signals_.endingSignal(); }

 private:
  SignalWatch signals_;  // first: the handlers must stand before ncurses starts
  SCREEN* screen_ = nullptr;
  WINDOW* keys_ = nullptr;
  std::optional<FrameRenderer> renderer_;
  std::string error_;
  bool utf8_ = false;
  int colorCount_ = 0;
};

}  // namespace kelvoran
