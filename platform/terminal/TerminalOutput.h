// The last step of a frame's journey: its bytes written to the terminal,
// every one of them, without ever waiting past an ending signal.
#pragma once

#include <chrono>
#include <functional>
#include <string_view>

#include "platform/terminal/SignalWatch.h"

namespace kelvoran {

// The terminal on standard output, opened anew for writing without
// blocking, so that a terminal that reads nothing never holds the program
// in write() and the shell's own descriptor keeps its flags. Where it cannot
// be opened anew, standard output itself is written.
class TerminalOutput {
 public:
  TerminalOutput();
  ~TerminalOutput();
  TerminalOutput(const TerminalOutput&) = delete;
  TerminalOutput& operator=(const TerminalOutput&) = delete;

  // Takes, without waiting, what was typed while a write waits for room;
  // true when the program should stop waiting (Ctrl+C was typed, the input
  // is gone).
  using Interrupted = std::function<bool()>;

  // Writes every byte, waiting while the terminal takes no more; gives up
  // when an ending signal arrives, the terminal is gone or typed input says
  // so (false).
  bool send(std::string_view bytes, const SignalWatch& signals,
            const Interrupted& interrupted = {});

  // Writes the bytes that give the terminal back, within `limit` whatever
  // happens: output still queued for a terminal that reads nothing is
  // discarded to make room. Then waits, within the same limit, for it to
  // reach the terminal.
  void sendLast(std::string_view bytes, std::chrono::milliseconds limit);

  // The descriptor written, for a fault's handler.
  int descriptor() const { return descriptor_; }

 private:
  // Writes what the terminal takes now; false when it is gone.
  bool writeSome(std::string_view& bytes);

  int descriptor_ = 1;
  bool own_ = false;  // the descriptor was opened here
};

}  // namespace kelvoran
