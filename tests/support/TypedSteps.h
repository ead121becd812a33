// The steps the bench's program drivers (ptyrun, xsession) take from their
// command line: text typed as keys, or a pause.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace kelvoran::testing {

// A step's text as the keys it types: \r for Enter, \n, \t and \e for Esc;
// a backslash before any other character stands for that character.
inline std::string typedText(const std::string& step) {
  std::string out;
  for (std::size_t i = 0; i < step.size(); ++i) {
    if (step[i] == '\\' && i + 1 < step.size()) {
      const char c = step[++i];
      out += c == 'r' ? '\r' : c == 'n' ? '\n' : c == 'e' ? '\x1b' : c == 't' ? '\t' : c;
    } else {
      out += step[i];
    }
  }
  return out;
}

// The seconds of a step "sleep:N", or nothing for a step that types.
inline std::optional<int> sleepSeconds(const std::string& step) {
  if (step.rfind("sleep:", 0) != 0) return std::nullopt;
  return std::atoi(step.c_str() + 6);
}

}  // namespace kelvoran::testing
