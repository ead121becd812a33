// The keys the core reads: what every device translates its input into.
#pragma once

#include <cstdint>

namespace kelvoran {

// What a keyboard delivers to the line editor; every device translates its
// native events into these values and nothing more.
enum class KeyCode : std::uint8_t {
  Character,  // a printable character, code page 437 code 32 to 255 in `ch`
  Enter,
  Backspace,
  Delete,
  Insert,
  Left,
  Right,
  Home,
  End,
  CtrlLeft,
  CtrlRight,
  CtrlEnd,
  Escape,
  Tab,
  Break,     // Ctrl+C or Ctrl+Break
  Function,  // F1 to F12: the line editor ignores them
  Other,     // Up, Down, Page Up, Page Down, a character outside code page 437, ...
};

struct Key {
  KeyCode code = KeyCode::Other;
  std::uint8_t ch = 0;

  static constexpr Key character(std::uint8_t c) { return Key{KeyCode::Character, c}; }
  friend constexpr bool operator==(const Key&, const Key&) = default;
};

}  // namespace kelvoran
