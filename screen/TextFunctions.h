// The text functions the screens and the form use on typed text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvoran {

// The number a text denotes: blanks, tabs and line ends skipped anywhere, an
// optional sign, digits with one point, an E or D exponent, &H and &O forms;
// no digit gives 0; the result is the nearest double.
double numericValue(std::string_view text);

// The number at the start of a text as numericValue reads it, with how many
// characters it takes (the blanks it skips within and after it included) and
// whether it holds a digit.
struct NumberRead {
  double value = 0;
  std::size_t length = 0;
  bool digits = false;
};
NumberRead readNumber(std::string_view text);

// The text with a-z replaced by A-Z.
std::string upperCase(std::string_view text);

// The first `count` characters, or the whole text when it is shorter.
std::string leftPart(std::string_view text, int count);

// `count` copies of the character with code `code`.
std::string repeatChar(int count, int code);

}  // namespace kelvoran
