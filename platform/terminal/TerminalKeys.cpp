#include "platform/terminal/TerminalKeys.h"

#include <curses.h>

#include <cstdlib>
#include <string>

#include "screen/Cp437.h"

namespace kelvoran {

namespace {

// A key code that no sequence of the terminal's entry uses yet.
int freeKeyCode() {
  for (int code = KEY_MAX + 1; code < KEY_MAX + 4096; ++code) {
    char* bound = keybound(code, 0);
    if (!bound) return code;
    std::free(bound);
  }
  return 0;
}

// The line-editor key of one of ncurses' standard key codes.
KeyCode standardKey(int code) {
  if (code >= KEY_F0 && code <= KEY_F(63)) return KeyCode::Function;
  switch (code) {
    case KEY_ENTER:
      return KeyCode::Enter;
    case KEY_BACKSPACE:
      return KeyCode::Backspace;
    case KEY_DC:
      return KeyCode::Delete;
    case KEY_IC:
      return KeyCode::Insert;
    case KEY_LEFT:
      return KeyCode::Left;
    case KEY_RIGHT:
      return KeyCode::Right;
    case KEY_HOME:
    case KEY_A1:
    case KEY_FIND:
      return KeyCode::Home;
    case KEY_END:
    case KEY_C1:
    case KEY_SELECT:
      return KeyCode::End;
    case KEY_BREAK:
      return KeyCode::Break;
    default:
      return KeyCode::Other;
  }
}

}  // namespace

TerminalKeys::TerminalKeys(bool utf8) : utf8_(utf8) {
  bind("\033[1;5D", KeyCode::CtrlLeft);
  bind("\033[1;5C", KeyCode::CtrlRight);
  bind("\033[1;5F", KeyCode::CtrlEnd);
  // The rest of the xterm family (Shift, Alt, Ctrl with the cursor keys, Home
  // and End) stays one key, which the line editor answers with a beep.
  for (int modifier = 2; modifier <= 8; ++modifier) {
    for (char final : std::string("ABCDFH")) {
      std::string sequence = "\033[1;" + std::to_string(modifier) + final;
      bind(sequence.c_str(), KeyCode::Other);
    }
  }
}

void TerminalKeys::bind(const char* sequence, KeyCode code) {
  int existing = key_defined(sequence);
  if (existing < 0) return;  // a prefix of another key: leave the terminal's entry alone
  if (existing == 0) {
    existing = freeKeyCode();
    if (existing == 0 || define_key(sequence, existing) != OK) return;
  }
  // A sequence the entry gives a standard code keeps that code's meaning,
  // except where the line editor wants the Ctrl variant; the first binding of
  // a code wins.
  if (existing > KEY_MAX || code != KeyCode::Other) extra_.emplace(existing, code);
}

Key TerminalKeys::decode(int status, unsigned ch) const {
  if (status == KEY_CODE_YES) {
    auto found = extra_.find(static_cast<int>(ch));
    if (found != extra_.end()) return Key{found->second};
    return Key{standardKey(static_cast<int>(ch))};
  }
  switch (ch) {
    case '\r':
    case '\n':
      return Key{KeyCode::Enter};
    case 8:
    case 127:
      return Key{KeyCode::Backspace};
    case '\t':
      return Key{KeyCode::Tab};
    case 27:
      return Key{KeyCode::Escape};
    case 3:
      return Key{KeyCode::Break};
    default:
      break;
  }
  if (ch < 32) return Key{KeyCode::Other};
  if (ch < 127) return Key::character(static_cast<std::uint8_t>(ch));
  if (!utf8_) return Key{KeyCode::Other};
  auto code = unicodeToCp437(static_cast<char32_t>(ch));
  return code && *code >= 32 ? Key::character(*code) : Key{KeyCode::Other};
}

}  // namespace kelvoran
