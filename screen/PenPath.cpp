// The pen-path language of the graphics page: moves of the pen by a letter
// and a count, each drawn as a straight line from where the pen stands.
#include <algorithm>
#include <array>
#include <climits>

#include "GraphicsPage.h"

namespace kelvoran {

namespace {

struct Move {
  char letter;
  int dx;
  int dy;
};

// The eight letters and the step one unit of each makes.
constexpr std::array<Move, 8> moves{{
    {'U', 0, -1},
    {'D', 0, +1},
    {'L', -1, 0},
    {'R', +1, 0},
    {'E', +1, -1},
    {'F', +1, +1},
    {'G', -1, +1},
    {'H', -1, -1},
}};

// Counts are read up to this and no further: it is already more than the pen
// can travel on any axis.
constexpr long long countLimit = 1LL << 33;

const Move* findMove(char letter) {
  auto it =
      std::find_if(moves.begin(), moves.end(), [&](const Move& m) { return m.letter == letter; });
  return it == moves.end() ? nullptr : &*it;
}

// How many units the pen can go from `at` in direction `d` before leaving the
// range of an int (no limit when it does not move on that axis).
long long room(int at, int d) {
  if (d > 0) return static_cast<long long>(INT_MAX) - at;
  if (d < 0) return static_cast<long long>(at) - INT_MIN;
  return countLimit;
}

}  // namespace

// Reads the path from left to right. Blanks and tabs between moves are
// skipped, and so is any character outside the language (the system never
// writes one), together with digits that follow no letter.
void GraphicsPage::drawPenPath(std::string_view path, std::vector<SketchLine>* strokes) {
  std::size_t i = 0;
  while (i < path.size()) {
    const Move* move = findMove(path[i++]);
    if (move == nullptr) continue;
    long long count = 1;
    if (i < path.size() && path[i] >= '0' && path[i] <= '9') {
      count = 0;
      for (; i < path.size() && path[i] >= '0' && path[i] <= '9'; ++i) {
        count = std::min(count * 10 + (path[i] - '0'), countLimit);
      }
    }
    // A move past the range of an int stops at its edge, still on the
    // move's own direction.
    count = std::min({count, room(pen_.x, move->dx), room(pen_.y, move->dy)});
    const Point target{static_cast<int>(pen_.x + move->dx * count),
                       static_cast<int>(pen_.y + move->dy * count)};
    traceLine(pen_, target);
    if (strokes)
      strokes->push_back(
          {{pen_.x, pen_.y}, {target.x, target.y}, static_cast<std::uint8_t>(color_)});
    pen_ = target;
  }
  touch();
}

}  // namespace kelvoran
