// The DOM's key names and modifiers turned into the core's keys.
#include "platform/web/DomKeys.h"

#include <array>

#include "screen/TypedText.h"

namespace kelvoran {

namespace {

struct NamedKey {
  std::string_view name;
  KeyCode plain;
  KeyCode withCtrl;
};

// The named keys the line editor knows, and what Ctrl makes of them.
constexpr std::array<NamedKey, 17> namedKeys{{
    {"Enter", KeyCode::Enter, KeyCode::Enter},
    {"Backspace", KeyCode::Backspace, KeyCode::Backspace},
    {"Tab", KeyCode::Tab, KeyCode::Tab},
    {"Escape", KeyCode::Escape, KeyCode::Escape},
    {"Insert", KeyCode::Insert, KeyCode::Insert},
    {"Delete", KeyCode::Delete, KeyCode::Delete},
    {"ArrowLeft", KeyCode::Left, KeyCode::CtrlLeft},
    {"ArrowRight", KeyCode::Right, KeyCode::CtrlRight},
    {"Home", KeyCode::Home, KeyCode::Home},
    {"End", KeyCode::End, KeyCode::CtrlEnd},
    {"ArrowUp", KeyCode::Other, KeyCode::Other},
    {"ArrowDown", KeyCode::Other, KeyCode::Other},
    {"PageUp", KeyCode::Other, KeyCode::Other},
    {"PageDown", KeyCode::Other, KeyCode::Other},
    // Ctrl+Break arrives as Pause (or Cancel), with or without Ctrl.
    {"Pause", KeyCode::Break, KeyCode::Break},
    {"Cancel", KeyCode::Break, KeyCode::Break},
    {"Clear", KeyCode::Other, KeyCode::Other},
}};

bool isFunctionKey(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return false;
  int number = 0;
  for (char c : key.substr(1)) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  return number >= 1 && number <= 12;
}

}  // namespace

std::optional<Key> domKey(std::string_view key, bool ctrl, bool alt) {
  for (const NamedKey& named : namedKeys) {
    if (named.name == key) return Key{ctrl ? named.withCtrl : named.plain};
  }
  if (isFunctionKey(key)) return Key{KeyCode::Function};
  // A printable character is exactly one character; longer values name keys
  // ("Shift", "Dead", "Unidentified").
  std::size_t at = 0;
  if (key.empty() || utf8Length(static_cast<unsigned char>(key[0])) != key.size()) {
    return std::nullopt;
  }
  const char32_t ch = decodeUtf8(key, at);
  if (ctrl && !alt) {
    if (ch == U'c' || ch == U'C') return Key{KeyCode::Break};
    return std::nullopt;
  }
  return characterKey(ch);
}

}  // namespace kelvoran
