// Typed text as keys: the one UTF-8 decoder and the one rule that turns a
// typed character into a line-editor key, shared by every keyboard.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "ports/Key.h"

namespace kelvoran {

// The number of bytes of the UTF-8 character that starts with `lead`: 1 to 4,
// or 0 for a byte that cannot start one (a continuation byte, 0xF8 and above).
std::size_t utf8Length(unsigned char lead);

// Decodes the UTF-8 character at `i` and advances past it. A malformed or
// cut-off character decodes as U+FFFD and advances by one byte.
char32_t decodeUtf8(std::string_view text, std::size_t& i);

// The key a typed character stands for: Enter for CR and LF, Tab, Backspace
// for BS and DEL, Escape, Break for Ctrl+C, a code page 437 character from 32
// up, and Other for every other control and every character outside the code
// page.
Key characterKey(char32_t ch);

// The keys of a UTF-8 text, one character after another.
std::vector<Key> typedKeys(std::string_view utf8Text);

}  // namespace kelvoran
