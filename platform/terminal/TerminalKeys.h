// What each complete escape sequence from the terminal means: a key of the
// line editor, a reply to one of our queries, or a report that is no key.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ports/Key.h"

namespace kelvoran {

// The meanings of escape sequences: the terminal entry's own key strings
// first, then the forms of the xterm family (and of rxvt and the Linux
// console) that entries often lack. Any sequence that is neither a reply nor
// a report is a key, Other when it has no name.
class TerminalKeys {
 public:
  // A key string of a terminal entry and the key it stands for.
  using Binding = std::pair<std::string, KeyCode>;

  // The xterm forms, and the given key strings before them.
  explicit TerminalKeys(const std::vector<Binding>& entryKeys = {});

  // The key strings of the current terminal entry (the one setupterm read)
  // that start with Esc.
  static std::vector<Binding> entryKeys();

  enum class Kind {
    Key,     // a key, `key` says which
    Reply,   // the terminal answering a query: for whoever asked
    Report,  // mouse, focus: reports we never asked for, dropped silently
  };
  struct Meaning {
    Kind kind = Kind::Key;
    Key key;
  };

  // The meaning of one complete sequence, from its Esc to its last byte.
  Meaning meaning(std::string_view sequence) const;

  // True when the entry binds "Esc [ M" to a key, so that it is not the
  // start of a mouse report.
  bool bindsBareCsiM() const { return bound_.count("\033[M") != 0; }

 private:
  std::unordered_map<std::string, KeyCode> bound_;
};

}  // namespace kelvoran
