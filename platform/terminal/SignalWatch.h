#pragma once

#include <csignal>

namespace kelvoran {

// Catches SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP and SIGCONT while the
// terminal device is open. The handlers only note the signal and wake the key
// wait through a pipe; the device then ends the program, stops it or redraws
// in its own time, so nothing is done inside a handler. Install it before
// ncurses starts: ncurses leaves a signal alone that already has a handler
// (its own would exit the process without restoring the terminal, or draw the
// screen when it comes back from a stop).
class SignalWatch {
 public:
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // The descriptor that becomes readable when a signal arrives.
  int wakeDescriptor() const { return pipe_[0]; }

  // What the signals since the last take() ask of the device: a redraw after
  // a resize or a continue, a stop for SIGTSTP.
  struct Requests {
    bool redraw = false;
    bool stop = false;
  };

  // Empties the wake pipe and hands over what the signals asked for.
  Requests take();

  // Stops the process as SIGTSTP's own action would, and returns once it is
  // continued.
  void stopProcess();

  // The ending signal that arrived (SIGINT, SIGTERM or SIGHUP), or 0.
  int endingSignal() const;

 private:
  static constexpr int count = 6;
  int pipe_[2] = {-1, -1};
  struct sigaction saved_[count] = {};
};

}  // namespace kelvoran
