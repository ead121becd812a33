// The C++20 library calls older standard libraries lack (libc++ 13 has
// none of them), each with the library's own where it is there.
#pragma once

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <version>

namespace kelvoran {

// The object representation of `from` read as a `To` of the same size.
template <class To, class From>
constexpr To bitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

// Writes `value` in scientific form, "d.ddde+xx" with `precision` digits after
// the point, into [first, last) and returns the end of what it wrote. Without
// to_chars for floating point, printf writes it, with the locale's decimal
// point: a reader takes the digits and skips the point, whatever it is.
inline char* printScientific(char* first, char* last, double value, int precision) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value, std::chars_format::scientific, precision).ptr;
#else
  const std::ptrdiff_t room = last - first;
  const std::ptrdiff_t written = std::snprintf(first, room, "%.*e", precision, value);
  return first + (written < room ? written : room - 1);
#endif
}

// The shortest decimal that reads back as the finite single `value`, read
// as the nearest double. Without floating-point to_chars and from_chars,
// printf tries 1 to 9 significant digits (9 always read back) and strtof and
// strtod read them, both in the locale's own form.
inline double shortestDecimalOf(float value) {
  char text[32];
#if defined(__cpp_lib_to_chars)
  const char* end = std::to_chars(text, text + sizeof text, value).ptr;
  double decimal = value;
  std::from_chars(text, end, decimal);
  return decimal;
#else
  for (int digits = 1; digits < 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) return std::strtod(text, nullptr);
  }
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return std::strtod(text, nullptr);
#endif
}

// The shortest decimal text that reads back as the finite single `value`,
// fixed or scientific, whichever is shorter (fixed on a tie), as to_chars
// writes it. Without floating-point to_chars, printf finds the fewest
// significant digits (1 to 9) that strtof reads back, then writes both
// forms with them, in the locale's own form.
inline std::string shortestTextOf(float value) {
  char text[48];
#if defined(__cpp_lib_to_chars)
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
#else
  int digits = 1;
  for (; digits < 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
  const std::string scientific = text;
  const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
  const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
  std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
  const std::string fixed = text;
  return fixed.size() <= scientific.size() ? fixed : scientific;
#endif
}

}  // namespace kelvoran
