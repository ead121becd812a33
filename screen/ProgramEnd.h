// How a run of the program ends: its reason, its message and its exit status.
#pragma once

#include <string>

namespace kelvoran {

// How a run of the program ended. Thrown from deep inside an operation (a
// break at a line input, a fatal error, the input gone) and caught once at the
// top, where it becomes the value handed back to main, so that every device
// can restore what it changed before the process exits.
struct ProgramEnd {
  enum class Reason {
    Finished,     // choice 3 on the main menu: status 0
    Break,        // Ctrl+C or Ctrl+Break at a line input: status 130
    Fatal,        // a failure reading a standard value file: status 255
    InputClosed,  // end of input, hang-up, window closed
    Signal,       // a signal whose default action ends the process: 128 + signal
    ScriptEnded,  // the scripted device ran out of keys (tests only)
    Internal,     // an exception the program never throws on purpose: status 70
  };

  Reason reason = Reason::Finished;
  int status = 0;
  std::string message;  // shown again on standard error after the restore

  static ProgramEnd finished() { return {Reason::Finished, 0, {}}; }
  static ProgramEnd breakKey() { return {Reason::Break, 130, "*Break*"}; }
  static ProgramEnd fatal(std::string text) { return {Reason::Fatal, 255, std::move(text)}; }
  // An unexpected failure (out of memory, a library's exception), told apart
  // from a fatal error of the input by its status (sysexits' EX_SOFTWARE).
  static ProgramEnd internal(const std::string& what) {
    return {Reason::Internal, 70,
            "kelvoran: internal error (" + what +
                "); this is a fault of the program, not of what was typed or read"};
  }
};

}  // namespace kelvoran
