// What each complete escape sequence from the terminal means.
#include "platform/terminal/TerminalKeys.h"

#include <algorithm>
#include <cstdlib>
#include <string>

// Last: term.h defines a macro for the long name of every capability.
#include <curses.h>
#include <term.h>

namespace kelvoran {

namespace {

// The key strings of terminfo that the line editor has a key for.
struct EntryKey {
  const char* capability;
  KeyCode code;
};
constexpr EntryKey entryKeyNames[] = {
    {"kcub1", KeyCode::Left},      {"kcuf1", KeyCode::Right},   {"kcuu1", KeyCode::Other},
    {"kcud1", KeyCode::Other},     {"khome", KeyCode::Home},    {"ka1", KeyCode::Home},
    {"kfnd", KeyCode::Home},       {"kend", KeyCode::End},      {"kc1", KeyCode::End},
    {"kslt", KeyCode::End},        {"kich1", KeyCode::Insert},  {"kdch1", KeyCode::Delete},
    {"kent", KeyCode::Enter},      {"kbs", KeyCode::Backspace}, {"knp", KeyCode::Other},
    {"kpp", KeyCode::Other},       {"kcbt", KeyCode::Other},    {"kLFT5", KeyCode::CtrlLeft},
    {"kRIT5", KeyCode::CtrlRight}, {"kEND5", KeyCode::CtrlEnd},
};

// The parts of a control sequence: Esc, "[" or "O", an optional private
// marker (< = > ?), numbers separated by ";" (sub-parameters after ":" are
// left out), intermediate bytes and the final byte.
struct Parsed {
  char introducer = 0;
  char marker = 0;
  std::vector<int> numbers;
  std::string intermediates;
  char final = 0;

  int number(std::size_t i, int otherwise) const {
    return i < numbers.size() && numbers[i] >= 0 ? numbers[i] : otherwise;
  }
};

Parsed parse(std::string_view s) {
  Parsed p;
  p.introducer = s[1];
  std::size_t i = 2;
  if (i < s.size() && s[i] >= '<' && s[i] <= '?') p.marker = s[i++];
  bool inNumber = false;
  bool subParameter = false;
  for (; i + 1 < s.size() && s[i] >= 0x30 && s[i] <= 0x3F; ++i) {
    char c = s[i];
    if (c == ';') {
      if (!inNumber) p.numbers.push_back(-1);
      inNumber = subParameter = false;
    } else if (c == ':') {
      subParameter = true;
    } else if (c >= '0' && c <= '9' && !subParameter) {
      if (!inNumber) p.numbers.push_back(0);
      inNumber = true;
      int& n = p.numbers.back();
      if (n < 100000) n = n * 10 + (c - '0');
    }
  }
  for (; i + 1 < s.size() && s[i] >= 0x20 && s[i] <= 0x2F; ++i) p.intermediates += s[i];
  p.final = s.back();
  return p;
}

constexpr int ctrlModifier = 5;  // 1 + the Ctrl bit (4) of xterm's modifier parameter

// Left, Right, Home, End and the others of the cursor group, with a modifier
// (1 for none).
Key cursorKey(char final, int modifier) {
  const bool plain = modifier <= 1;
  const bool ctrl = modifier == ctrlModifier;
  switch (final) {
    case 'D':
      return Key{plain ? KeyCode::Left : ctrl ? KeyCode::CtrlLeft : KeyCode::Other};
    case 'C':
      return Key{plain ? KeyCode::Right : ctrl ? KeyCode::CtrlRight : KeyCode::Other};
    case 'H':
      return Key{plain ? KeyCode::Home : KeyCode::Other};
    case 'F':
      return Key{plain ? KeyCode::End : ctrl ? KeyCode::CtrlEnd : KeyCode::Other};
    default:
      return Key{KeyCode::Other};
  }
}

// The "Esc [ n ~" keys (VT220, xterm, screen, the Linux console, rxvt).
Key tildeKey(int n, int modifier) {
  const bool plain = modifier <= 1;
  switch (n) {
    case 1:
    case 7:
      return Key{plain ? KeyCode::Home : KeyCode::Other};
    case 4:
    case 8:
      return Key{plain                      ? KeyCode::End
                 : modifier == ctrlModifier ? KeyCode::CtrlEnd
                                            : KeyCode::Other};
    case 2:
      return Key{plain ? KeyCode::Insert : KeyCode::Other};
    case 3:
      return Key{plain ? KeyCode::Delete : KeyCode::Other};
    default:
      break;
  }
  if ((n >= 11 && n <= 15) || (n >= 17 && n <= 21) || (n >= 23 && n <= 26) || n == 28 || n == 29 ||
      (n >= 31 && n <= 34))
    return Key{KeyCode::Function};
  return Key{KeyCode::Other};
}

// Esc O with a final byte: cursor keys, F1 to F4, and the keypad in
// application mode.
Key ss3Key(const Parsed& p) {
  const char f = p.final;
  const int modifier = p.number(p.numbers.size() > 1 ? 1 : 0, 1);
  if (f >= 'P' && f <= 'S') return Key{KeyCode::Function};
  if (f == 'M') return Key{KeyCode::Enter};
  if (f == 'd') return Key{KeyCode::CtrlLeft};  // rxvt
  if (f == 'c') return Key{KeyCode::CtrlRight};
  if (f >= 'j' && f <= 'y')
    return Key::character(static_cast<std::uint8_t>("*+,-./0123456789"[f - 'j']));
  if (f == 'X') return Key::character('=');
  return cursorKey(f, modifier);
}

Key csiKey(const Parsed& p) {
  if (p.marker != 0 || !p.intermediates.empty()) return Key{KeyCode::Other};
  const char f = p.final;
  const int modifier = p.number(1, 1);
  if (f == '~') return tildeKey(p.number(0, 0), modifier);
  if (f == '^') return tildeKey(p.number(0, 0), ctrlModifier);  // rxvt's Ctrl forms
  if (f >= 'P' && f <= 'S') return Key{KeyCode::Function};
  return cursorKey(f, modifier);
}

// The terminal answering a query: device attributes, window reports, the
// cursor position, mode and status reports, the keyboard protocol's flags,
// colours and the clipboard.
bool isReply(const Parsed& p, std::string_view s) {
  if (p.introducer == ']') {
    int n = 0;
    std::size_t i = 2;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
      n = std::min(n * 10 + (s[i] - '0'), 100000);
    return i > 2 && i < s.size() && s[i] == ';' && (n == 4 || (n >= 10 && n <= 19) || n == 52);
  }
  if (p.introducer != '[') return true;  // DCS, APC, PM, SOS
  switch (p.final) {
    case 'c':
      return p.marker != 0;  // a bare "Esc [ c" is rxvt's Shift+Right
    case 't':
    case 'R':
    case 'n':
      return true;
    case 'y':
      return p.intermediates == "$";
    case 'u':
      return p.marker == '?';
    case 'S':
      return p.marker == '?';  // the graphics attributes (XTSMGRAPHICS)
    default:
      return false;
  }
}

// Mouse and focus reports.
bool isReport(const Parsed& p) {
  if (p.introducer != '[' || !p.intermediates.empty()) return false;
  if (p.marker == 0 && p.numbers.empty() && (p.final == 'I' || p.final == 'O')) return true;
  if (p.final == 'M' || p.final == 'm') return p.marker == '<' || p.marker == 0;
  return p.final == 'T' && p.marker == 0 && p.numbers.size() == 6;  // highlight tracking
}

}  // namespace

TerminalKeys::TerminalKeys(const std::vector<Binding>& entryKeys) {
  for (const Binding& binding : entryKeys) bound_.emplace(binding.first, binding.second);
}

std::vector<TerminalKeys::Binding> TerminalKeys::entryKeys() {
  std::vector<Binding> keys;
  auto add = [&](const char* name, KeyCode code) {
    char* value = tigetstr(name);
    if (!value || value == reinterpret_cast<char*>(-1)) return;
    if (value[0] == '\033' && value[1] != 0) keys.emplace_back(value, code);
  };
  for (const EntryKey& key : entryKeyNames) add(key.capability, key.code);
  for (int n = 0; n <= 63; ++n) add(("kf" + std::to_string(n)).c_str(), KeyCode::Function);
  return keys;
}

TerminalKeys::Meaning TerminalKeys::meaning(std::string_view sequence) const {
  if (sequence.size() < 2) return {Kind::Key, Key{KeyCode::Escape}};
  const char introducer = sequence[1];
  if (introducer != '[' && introducer != 'O') {
    Parsed p;
    p.introducer = introducer;
    if (introducer == ']' && !isReply(p, sequence)) return {Kind::Key, Key{KeyCode::Other}};
    return {Kind::Reply, {}};
  }
  Parsed p = parse(sequence);
  // X10 mouse reports: Esc [ M and three bytes of their own.
  if (introducer == '[' && sequence.size() == 6 && sequence[2] == 'M' && !bindsBareCsiM())
    return {Kind::Report, {}};
  if (introducer == '[' && sequence.size() > 2 && sequence[2] == '[') {
    // The Linux console's F1 to F5: Esc [ [ A to E.
    auto found = bound_.find(std::string(sequence));
    return {Kind::Key, Key{found != bound_.end() ? found->second : KeyCode::Function}};
  }
  if (introducer == '[' && isReply(p, sequence)) return {Kind::Reply, {}};
  auto found = bound_.find(std::string(sequence));
  if (found != bound_.end()) return {Kind::Key, Key{found->second}};
  if (isReport(p)) return {Kind::Report, {}};
  return {Kind::Key, introducer == 'O' ? ss3Key(p) : csiKey(p)};
}

}  // namespace kelvoran
