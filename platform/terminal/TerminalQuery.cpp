// Asking the terminal, once, whether it can show images and how large its
// cells are.
#include "platform/terminal/TerminalQuery.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace kelvoran {

namespace {

// The numbers of a CSI sequence's parameters ("?62;4" gives 62 and 4, the
// marker already left out); none when anything but digits and ";" stands
// there (a sign, say: no reply of ours has one).
std::optional<std::vector<int>> parameters(std::string_view text) {
  std::vector<int> out;
  int value = 0;
  for (char ch : text) {
    if (ch >= '0' && ch <= '9') {
      value = std::min(value * 10 + (ch - '0'), 1000000);  // no terminal says more
    } else if (ch == ';') {
      out.push_back(value);
      value = 0;
    } else {
      return std::nullopt;
    }
  }
  out.push_back(value);
  return out;
}

bool startsWith(const char* text, const char* start) {
  return text && std::strncmp(text, start, std::strlen(start)) == 0;
}

// The kitty graphics query of one pixel, and the start of its answer; the
// sixel geometry query (XTSMGRAPHICS) for the largest image.
constexpr char kittyQuery[] = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
constexpr std::string_view kittyReply = "\x1b_Gi=31;";
constexpr char sixelGeometryQuery[] = "\x1b[?2;1;0S";

}  // namespace

std::optional<GraphicsSetting> graphicsSetting(const char* value) {
  const std::string_view text = value ? value : "";
  if (text.empty() || text == "auto") return GraphicsSetting::Auto;
  if (text == "sixel") return GraphicsSetting::Sixel;
  if (text == "kitty") return GraphicsSetting::Kitty;
  if (text == "iterm") return GraphicsSetting::Iterm;
  if (text == "symbols") return GraphicsSetting::Symbols;
  return std::nullopt;
}

std::string TerminalQuery::questions() {
  return "\x1b[16t\x1b[c";
}

std::string TerminalQuery::followUp() {
  if (followedUp_ || !answered_ || level_ < 62) return {};
  followedUp_ = true;
  answered_ = false;
  return std::string(kittyQuery) + (abilities_.sixel ? sixelGeometryQuery : "") + "\x1b[c";
}

bool TerminalQuery::take(std::string_view sequence) {
  if (sequence.size() >= 3 && sequence.substr(0, 3) == "\x1b[?" && sequence.back() == 'c') {
    const std::vector<int> attributes =
        parameters(sequence.substr(3, sequence.size() - 4)).value_or(std::vector<int>{0});
    level_ = attributes.front();
    for (std::size_t at = 1; at < attributes.size(); ++at)
      if (attributes[at] == 4) abilities_.sixel = true;
    answered_ = true;
    return true;
  }
  if (sequence.size() >= 4 && sequence.substr(0, 2) == "\x1b[" && sequence.back() == 't') {
    const std::optional<std::vector<int>> numbers =
        parameters(sequence.substr(2, sequence.size() - 3));
    if (!numbers) return true;  // a window report, of no size
    if (numbers->size() != 3 || (*numbers)[0] != 6) return false;
    abilities_.cell = believedCell({(*numbers)[2], (*numbers)[1]});
    return true;
  }
  if (sequence.size() >= 4 && sequence.substr(0, 3) == "\x1b[?" && sequence.back() == 'S') {
    // "Esc [ ? 2 ; 0 ; width ; height S": the sixel geometry, read.
    const std::vector<int> numbers =
        parameters(sequence.substr(3, sequence.size() - 4)).value_or(std::vector<int>{});
    if (numbers.size() == 4 && numbers[0] == 2 && numbers[1] == 0 && numbers[2] > 0 &&
        numbers[3] > 0)
      abilities_.sixelLimit = {numbers[2], numbers[3]};
    return true;
  }
  if (sequence.substr(0, kittyReply.size()) == kittyReply) {
    abilities_.kitty = sequence.substr(kittyReply.size(), 2) == "OK";
    return true;
  }
  return false;
}

bool insideMultiplexer() {
  const char* term = std::getenv("TERM");
  return std::getenv("TMUX") || std::getenv("STY") || startsWith(term, "screen") ||
         startsWith(term, "tmux");
}

bool itermTerminal() {
  const char* program = std::getenv("TERM_PROGRAM");
  const char* terminal = std::getenv("LC_TERMINAL");
  return (program && std::strcmp(program, "iTerm.app") == 0) ||
         (terminal && std::strcmp(terminal, "iTerm2") == 0);
}

std::optional<PixelProtocol> choosePixels(GraphicsSetting setting,
                                          const TerminalAbilities& abilities, bool multiplexer,
                                          bool iterm) {
  switch (setting) {
    case GraphicsSetting::Sixel:
      return PixelProtocol::Sixel;
    case GraphicsSetting::Kitty:
      return PixelProtocol::Kitty;
    case GraphicsSetting::Iterm:
      return PixelProtocol::Iterm;
    case GraphicsSetting::Symbols:
      return std::nullopt;
    case GraphicsSetting::Auto:
      break;
  }
  if (multiplexer) return std::nullopt;
  if (abilities.kitty) return PixelProtocol::Kitty;
  if (iterm) return PixelProtocol::Iterm;
  if (abilities.sixel) return PixelProtocol::Sixel;
  return std::nullopt;
}

}  // namespace kelvoran
