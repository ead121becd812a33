// The signals while the terminal is the program's: ending ones noted for the
// device to act on, faults answered with the terminal given back at once.
#pragma once

#include <termios.h>

#include <csignal>
#include <string_view>
#include <vector>

namespace kelvoran {

// Catches, while the terminal device is open, every signal whose default
// action ends the process (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE,
// SIGUSR1, SIGALRM, SIGXCPU, ...), SIGWINCH, SIGTSTP and SIGCONT. The
// handlers only note the signal and wake the key wait through a pipe; the
// device then ends the program (with 128 + the signal), stops it or redraws
// in its own time. The ending signals interrupt a system call instead of
// restarting it, so that no wait outlasts them.
//
// The faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS)
// cannot wait for the device: their handler writes the bytes that give the
// terminal back and sets the shell's modes, both prepared beforehand with
// arm(), and raises the signal again with its default action.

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

  // The first ending signal that arrived, or 0.
  int endingSignal() const;

  // What a fault's handler writes to `descriptor` and the modes it sets on
  // standard input; disarm() while the terminal is the shell's.
  void arm(int descriptor, std::string_view restore, const termios& shellModes);
  void disarm();

  // What a fault's handler writes first while an image is shown: the bytes
  // that take it off the screen (kitty's lie above the text); empty once
  // none is.
  void armImageEraser(std::string_view eraser);

 private:
  int pipe_[2] = {-1, -1};
  std::vector<int> signals_;
  std::vector<struct sigaction> saved_;
};

}  // namespace kelvoran
