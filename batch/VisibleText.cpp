// Control characters in another program's text made visible.
#include "batch/VisibleText.h"

#include <cstdint>

namespace kelvoran {

namespace {

// The length of the well-formed UTF-8 sequence of a printable character
// (U+00A0 on) at the start of `text`; 0 for anything else.
std::size_t printableSequence(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  const std::size_t length = lead >= 0xf0 && lead <= 0xf4   ? 4
                             : lead >= 0xe0 && lead <= 0xef ? 3
                             : lead >= 0xc2 && lead <= 0xdf ? 2
                                                            : 0;
  if (length == 0 || text.size() < length) return 0;
  std::uint32_t code = lead & (0x7f >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3f);
  }
  const std::uint32_t least[] = {0, 0, 0xa0, 0x800, 0x10000};
  if (code < least[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return length;
}

}  // namespace

std::string visibleText(std::string_view text) {
  static const char digits[] = "0123456789abcdef";
  std::string shown;
  while (!text.empty()) {
    const auto c = static_cast<std::uint8_t>(text.front());
    std::size_t length = c >= 0x20 && c < 0x7f ? 1 : printableSequence(text);
    if (length) {
      shown.append(text.substr(0, length));
    } else {
      length = 1;
      shown += "\\x";
      shown += digits[c >> 4];
      shown += digits[c & 0xf];
    }
    text.remove_prefix(length);
  }
  return shown;
}

}  // namespace kelvoran
