// Typed text as keys: UTF-8 decoding and the character-to-key rule.
#include "screen/TypedText.h"

#include <optional>

#include "screen/Cp437.h"

namespace kelvoran {

std::size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 0;
}

char32_t decodeUtf8(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const std::size_t length = utf8Length(lead);
  if (length == 1) {
    ++i;
    return lead;
  }
  if (length == 0 || i + length > text.size()) {
    ++i;
    return U'\uFFFD';
  }
  char32_t ch = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return U'\uFFFD';
    }
    ch = ch << 6 | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  constexpr char32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (ch < smallest[length] || (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF) {
    ++i;
    return U'\uFFFD';
  }
  i += length;
  return ch;
}

Key characterKey(char32_t ch) {
  switch (ch) {
    case U'\r':
    case U'\n':
      return Key{KeyCode::Enter};
    case U'\t':
      return Key{KeyCode::Tab};
    case U'\b':
    case 0x7F:
      return Key{KeyCode::Backspace};
    case 0x1B:
      return Key{KeyCode::Escape};
    case 0x03:
      return Key{KeyCode::Break};
    default:
      break;
  }
  if (ch < 32) return Key{KeyCode::Other};
  std::optional<std::uint8_t> code = unicodeToCp437(ch);
  return code && *code >= 32 ? Key::character(*code) : Key{KeyCode::Other};
}

std::vector<Key> typedKeys(std::string_view utf8Text) {
  std::vector<Key> keys;
  for (std::size_t i = 0; i < utf8Text.size();)
    keys.push_back(characterKey(decodeUtf8(utf8Text, i)));
  return keys;
}

}  // namespace kelvoran
