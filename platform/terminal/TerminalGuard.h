// The terminal as the program holds it: taken with its modes and screens,
// written to, and given back whatever way the program ends.
#pragma once

#include <termios.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/terminal/SignalWatch.h"
#include "platform/terminal/TerminalCodes.h"
#include "platform/terminal/TerminalOutput.h"

typedef struct term TERMINAL;

namespace kelvoran {

// All the terminal state the device changes, owned in one place: the signal
// handlers, the terminal's modes (raw keys, no echo), the alternate screen and
// keypad mode, and what the frames presented left on the terminal (attributes,
// cursor visibility and shape). restore() or the destructor puts everything
// back: the modes the shell had, attributes reset, a visible cursor of the
// terminal's own shape and the primary screen.
//
// The guard reads the terminal's entry through terminfo, sets the modes and
// sends every byte itself; no curses screen is ever started.
class TerminalGuard {
 public:
  // Takes over the terminal on standard input and output; check ok().
  TerminalGuard();
  ~TerminalGuard() { restore(); }
  TerminalGuard(const TerminalGuard&) = delete;
  TerminalGuard& operator=(const TerminalGuard&) = delete;

  // False when the terminal could not be taken over (the error says why), and
  // once it is given back.
  bool ok() const { return taken_; }
  const std::string& error() const { return error_; }

  // True when the locale's characters are UTF-8.
  bool utf8() const { return utf8_; }
  // The terminal's control strings.
  const TerminalCodes& codes() const { return *codes_; }
  // The number of colours the terminal can set, 0 for a monochrome one.
  int colorCount() const { return colorCount_; }
  // The terminal's size in cells.
  int rows() const { return rows_; }
  int columns() const { return columns_; }

  // Writes bytes to the terminal (a frame, an image, questions asked of it).
  // Gives up when an ending signal arrives, or `interrupted` says so, while
  // the terminal takes no more (false).
  bool send(const std::string& bytes, const TerminalOutput::Interrupted& interrupted = {});

  // Whether an image stands on the screen, and what takes it off where
  // clearing the screen does not: both go out before the terminal is given
  // back, so that no image is left behind.
  void setImageShown(bool shown, std::string eraser = {});

  // Takes the terminal's size anew after a resize, or after the program was
  // stopped and continued.
  void redraw();

  // Gives the terminal back to the shell, with `release` (what undoes the
  // frames' attributes and cursor), and stops the program (SIGTSTP); once it
  // is continued, takes the terminal again, to be drawn whole.
  void suspend(const std::string& release);

  // Rings the terminal's bell, at most once in bellGap: a flood of beeps
  // (a long paste past the line's limit) is not a flood of bells.
  void beep();
  static constexpr std::chrono::milliseconds bellGap{50};

  // Leaves a cleared screen with the cursor home when the terminal has no
  // alternate screen to leave (the program's screen would otherwise stay
  // under the shell's prompt).
  void clearOnRestore() { clearOnRestore_ = true; }

  // Puts back everything the guard changed, `release` first (or, without one,
  // every attribute reset); does nothing the second time.
  void restore(const std::string& release = {});

  SignalWatch& signals() { return signals_; }

  // The ending signal that arrived (SIGINT, SIGTERM or SIGHUP), or 0.
  int endingSignal() const { return signals_.endingSignal(); }

 private:
  // Reads the terminal's size.
  void measure();
  // The program's modes, screen and keypad on; and off again.
  void take();
  void giveBack(const std::string& release);
  std::string plainRelease() const;

  SignalWatch signals_;  // first: the handlers stand before the terminal is changed
  TerminalOutput output_;
  TERMINAL* terminal_ = nullptr;
  termios shellModes_{};
  termios programModes_{};
  bool taken_ = false;
  std::optional<TerminalCodes> codes_;  // once the entry is read
  std::string error_;
  bool imageShown_ = false;
  std::string imageEraser_;
  bool utf8_ = false;
  int colorCount_ = 0;
  int rows_ = 0;
  int columns_ = 0;
  std::chrono::steady_clock::time_point lastBell_{};
  bool clearOnRestore_ = false;
};

}  // namespace kelvoran
