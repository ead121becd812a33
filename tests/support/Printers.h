// How test output shows the screen layer's values, and readable names for
// the cases of parameterised suites.
#pragma once

#include <cctype>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

#include "ports/Key.h"
#include "screen/GraphicsPage.h"
#include "screen/TextScreen.h"

namespace kelvoran {

inline void PrintTo(const Point& p, std::ostream* os) {
  *os << "(" << p.x << "," << p.y << ")";
}

// The name of a key code; a new code without a name here is a warning (-Wswitch).
inline const char* keyCodeName(KeyCode code) {
  switch (code) {
    case KeyCode::Character:
      return "Character";
    case KeyCode::Enter:
      return "Enter";
    case KeyCode::Backspace:
      return "Backspace";
    case KeyCode::Delete:
      return "Delete";
    case KeyCode::Insert:
      return "Insert";
    case KeyCode::Left:
      return "Left";
    case KeyCode::Right:
      return "Right";
    case KeyCode::Home:
      return "Home";
    case KeyCode::End:
      return "End";
    case KeyCode::CtrlLeft:
      return "CtrlLeft";
    case KeyCode::CtrlRight:
      return "CtrlRight";
    case KeyCode::CtrlEnd:
      return "CtrlEnd";
    case KeyCode::Escape:
      return "Escape";
    case KeyCode::Tab:
      return "Tab";
    case KeyCode::Break:
      return "Break";
    case KeyCode::Function:
      return "Function";
    case KeyCode::Other:
      return "Other";
  }
  return "KeyCode?";
}

inline void PrintTo(const Key& key, std::ostream* os) {
  *os << keyCodeName(key.code);
  if (key.code == KeyCode::Character) {
    char text[8];
    std::snprintf(text, sizeof text, " 0x%02X", key.ch);
    *os << text;
    if (key.ch >= 32 && key.ch < 127) *os << " '" << static_cast<char>(key.ch) << "'";
  }
}

inline void PrintTo(const Cell& cell, std::ostream* os) {
  char text[48];
  std::snprintf(text, sizeof text, "{0x%02X fg %d bg %d%s}", cell.ch, cell.fg, cell.bg,
                cell.blink ? " blink" : "");
  *os << text;
}

// A text made into a test name: letters and digits stay, a number's sign and
// point are spelled out, anything else becomes one underscore ("-1.5 V" gives
// "minus1point5_V", "OP-42FZ" gives "OP_42FZ"); an empty text is "empty".
inline std::string caseName(std::string_view text) {
  const auto isDigit = [&](std::size_t i) {
    return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
  };
  const auto isAlnum = [&](std::size_t i) {
    return i < text.size() && std::isalnum(static_cast<unsigned char>(text[i]));
  };
  std::string name;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool startsNumber = (i == 0 || !isAlnum(i - 1)) &&
                              (isDigit(i + 1) || (i + 1 < text.size() && text[i + 1] == '.'));
    if (isAlnum(i)) {
      name += c;
    } else if (c == '-' && startsNumber) {
      name += "minus";
    } else if (c == '+' && startsNumber) {
      name += "plus";
    } else if (c == '.' && isDigit(i + 1)) {
      name += "point";
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "empty" : name;
}

// A number made into a test name: its shortest exact form through caseName
// (2000000.5 gives "2000000point5", -5 gives "minus5").
inline std::string caseName(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return caseName(std::string_view(text));
}

// A name made distinct among those a generator gave before for the same
// suite type: a repeated name gets "_2", "_3", ... in the order of the cases
// (two cases that hold the same values, say 32000001.0f and 32000000).
template <class Case>
std::string distinctName(std::string name) {
  static std::map<std::string, int> seen;
  const int count = ++seen[name];
  return count == 1 ? name : name + "_" + std::to_string(count);
}

}  // namespace kelvoran
