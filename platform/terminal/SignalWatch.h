#pragma once

#include <csignal>

namespace kelvoran {

// Catches SIGINT, SIGTERM, SIGHUP and SIGWINCH while the terminal device is
// open. The handlers only note the signal and wake the key wait through a
// pipe; the device then ends the program or redraws in its own time, so
// nothing is done inside a handler. Install it before ncurses starts: ncurses
// leaves a signal alone that already has a handler (its own would exit the
// process without restoring the terminal).
class SignalWatch {
 public:
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // The descriptor that becomes readable when a signal arrives.
  int wakeDescriptor() const { return pipe_[0]; }

  // Empties the wake pipe and tells whether a resize arrived since the last call.
  bool takeResize();

  // The ending signal that arrived (SIGINT, SIGTERM or SIGHUP), or 0.
  int endingSignal() const;

 private:
  int pipe_[2] = {-1, -1};
  struct sigaction saved_[4] = {};
};

}  // namespace kelvoran
