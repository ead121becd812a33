#pragma once

#include <map>

#include "ports/Key.h"

namespace kelvoran {

// Turns what ncurses' wget_wch delivers into the line editor's keys. It also
// teaches ncurses the xterm sequences of modified cursor keys (ESC [ 1 ; 5 D
// for Ctrl+Left, ...) that the terminal's entry lacks, so that they arrive
// as one key and never as Esc followed by characters.
class TerminalKeys {
 public:
  // Binds the modified-key sequences; needs the ncurses screen with keypad on.
  explicit TerminalKeys(bool utf8);

  // The key for one result of wget_wch (its return code and character).
  Key decode(int status, unsigned ch) const;

 private:
  // Gives a sequence a key code (the terminal's own, or a new one) and
  // remembers which line-editor key it stands for.
  void bind(const char* sequence, KeyCode code);

  bool utf8_;
  std::map<int, KeyCode> extra_;  // ncurses key codes beyond the standard ones
};

}  // namespace kelvoran
