#include "ScriptedDevice.h"

#include "screen/Cp437.h"

namespace kelvoran {

ScriptedDevice::ScriptedDevice(const Screens& screens, std::vector<Key> keys, bool interactive)
    : screens_(screens), keys_(std::move(keys)), interactive_(interactive) {}

Key ScriptedDevice::waitKey() {
  if (onWait) onWait(screens_, next_);
  if (next_ >= keys_.size()) {
    throw ProgramEnd{ProgramEnd::Reason::ScriptEnded, 1, "the script has no more keys"};
  }
  return keys_[next_++];
}

void ScriptedDevice::beep() {
  ++beeps_;
  if (onBeep) onBeep(screens_, next_);
}

void ScriptedDevice::feed(const std::vector<Key>& keys) {
  keys_.insert(keys_.end(), keys.begin(), keys.end());
}

namespace {

// Decodes one UTF-8 character at `i`, advancing it; malformed bytes decode as
// U+FFFD one byte at a time.
char32_t decodeUtf8(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0 || i + extra > s.size()) return 0xFFFD;
  char32_t ch = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    auto c = static_cast<unsigned char>(s[i]);
    if ((c & 0xC0) != 0x80) return 0xFFFD;
    ch = (ch << 6) | (c & 0x3F);
    ++i;
  }
  return ch;
}

}  // namespace

std::vector<Key> typed(std::string_view utf8Text) {
  std::vector<Key> out;
  for (std::size_t i = 0; i < utf8Text.size();) {
    char32_t ch = decodeUtf8(utf8Text, i);
    switch (ch) {
      case '\n':
      case '\r':
        out.push_back({KeyCode::Enter});
        continue;
      case '\t':
        out.push_back({KeyCode::Tab});
        continue;
      case '\b':
        out.push_back({KeyCode::Backspace});
        continue;
      case 0x1B:
        out.push_back({KeyCode::Escape});
        continue;
      case 0x03:
        out.push_back({KeyCode::Break});
        continue;
      default:
        break;
    }
    auto code = ch >= 32 ? unicodeToCp437(ch) : std::nullopt;
    out.push_back(code ? Key::character(*code) : Key{KeyCode::Other});
  }
  return out;
}

std::vector<Key> keys(std::initializer_list<std::vector<Key>> parts) {
  std::vector<Key> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

}  // namespace kelvoran
