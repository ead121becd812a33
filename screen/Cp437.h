// Code page 437, the IBM PC's character set, against Unicode: what a code
// shows, and the code of a character where the code page has one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvoran {

// The Unicode character that code page 437 shows for a code. Codes below 32
// map to their graphic glyphs (☺, ♥, ...), 127 to ⌂.
char32_t cp437ToUnicode(std::uint8_t code);

// The code page 437 code of a Unicode character, if the code page has it.
// Codes 32 to 126 are ASCII; characters below 32 are not mapped back.
std::optional<std::uint8_t> unicodeToCp437(char32_t ch);

// A code page 437 text as UTF-8.
std::string cp437ToUtf8(std::string_view text);

// Appends one Unicode character to a UTF-8 string.
void appendUtf8(std::string& out, char32_t ch);

// The ohm sign of code page 437.
inline constexpr std::string_view ohm = "\xEA";

// The micro sign of code page 437.
inline constexpr std::string_view micro = "\xE6";

// The plus-minus sign of code page 437.
inline constexpr std::string_view plusMinus = "\xF1";

}  // namespace kelvoran
