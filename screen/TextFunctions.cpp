#include "TextFunctions.h"

#include <cstdlib>

namespace kelvoran {

// Placeholders until the text functions land.
double numericValue(std::string_view text) { return std::strtod(std::string(text).c_str(), nullptr); }

std::string upperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string leftPart(std::string_view text, int count) {
  return std::string(text.substr(0, static_cast<std::size_t>(count)));
}

std::string repeatChar(int count, int code) {
  return std::string(static_cast<std::size_t>(count), static_cast<char>(code));
}

}  // namespace kelvoran
