// SDL key presses as the line editor's keys.
#include "platform/window/KeyMap.h"

#include <string_view>

#include "screen/TypedText.h"

namespace kelvoran {

namespace {

// The keypad's editing keys while Num Lock is off (its digits come as text
// input while it is on).
std::optional<Key> keypadKey(SDL_Keycode sym, bool ctrl) {
  switch (sym) {
    case SDLK_KP_4:
      return Key{ctrl ? KeyCode::CtrlLeft : KeyCode::Left};
    case SDLK_KP_6:
      return Key{ctrl ? KeyCode::CtrlRight : KeyCode::Right};
    case SDLK_KP_7:
      return Key{KeyCode::Home};
    case SDLK_KP_1:
      return Key{ctrl ? KeyCode::CtrlEnd : KeyCode::End};
    case SDLK_KP_0:
      return Key{KeyCode::Insert};
    case SDLK_KP_PERIOD:
      return Key{KeyCode::Delete};
    case SDLK_KP_8:
    case SDLK_KP_2:
    case SDLK_KP_9:
    case SDLK_KP_3:
      return Key{KeyCode::Other};
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<Key> editingKey(const SDL_Keysym& keysym) {
  const bool ctrl = keysym.mod & KMOD_CTRL;
  const SDL_Keycode sym = keysym.sym;
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return Key{KeyCode::Function};
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key{KeyCode::Enter};
    case SDLK_BACKSPACE:
      return Key{KeyCode::Backspace};
    case SDLK_TAB:
      return Key{KeyCode::Tab};
    case SDLK_ESCAPE:
      return Key{KeyCode::Escape};
    case SDLK_INSERT:
      return Key{KeyCode::Insert};
    case SDLK_DELETE:
      return Key{KeyCode::Delete};
    case SDLK_LEFT:
      return Key{ctrl ? KeyCode::CtrlLeft : KeyCode::Left};
    case SDLK_RIGHT:
      return Key{ctrl ? KeyCode::CtrlRight : KeyCode::Right};
    case SDLK_HOME:
      return Key{KeyCode::Home};
    case SDLK_END:
      return Key{ctrl ? KeyCode::CtrlEnd : KeyCode::End};
    case SDLK_UP:
    case SDLK_DOWN:
    case SDLK_PAGEUP:
    case SDLK_PAGEDOWN:
      return Key{KeyCode::Other};
    // Ctrl+Break arrives as the Pause key, with or without Ctrl.
    case SDLK_PAUSE:
      return Key{KeyCode::Break};
    case SDLK_c:
      if (ctrl) return Key{KeyCode::Break};
      return std::nullopt;
    default:
      if (keysym.mod & KMOD_NUM) return std::nullopt;
      return keypadKey(sym, ctrl);
  }
}

bool togglesFullScreen(const SDL_Keysym& keysym) {
  return (keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER) && (keysym.mod & KMOD_ALT);
}

void queueTextKeys(const char* utf8, std::deque<Key>& keys) {
  const std::string_view text(utf8);
  for (std::size_t i = 0; i < text.size();) {
    const char32_t ch = decodeUtf8(text, i);
    // Control characters belong to the key presses (Enter, Tab, ...).
    if (ch < U' ' || ch == U'\x7F') continue;
    keys.push_back(characterKey(ch));
  }
}

}  // namespace kelvoran
