// The joining symbols by their arms, one table both ways.
#include "platform/terminal/LineSymbols.h"

#include <array>

namespace kelvoran {

namespace {

// Indexed by the set of arms: up 1, right 2, down 4, left 8.
constexpr std::array<char32_t, 16> byArms = {
    0, U'╵', U'╶', U'└', U'╷', U'│', U'┌', U'├', U'╴', U'┘', U'─', U'┴', U'┐', U'┤', U'┬', U'┼',
};

}  // namespace

char32_t joiningSymbol(unsigned arms) {
  return byArms[arms & 15];
}

unsigned symbolArms(char32_t symbol) {
  for (unsigned arms = 1; arms < byArms.size(); ++arms)
    if (byArms[arms] == symbol) return arms;
  return 0;
}

}  // namespace kelvoran
