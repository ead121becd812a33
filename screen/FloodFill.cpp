// The graphics page's flood fill: a scanline fill with a stack of seeds, and
// the four techniques that make a large plain region cost little more than
// clearing it (each a helper below): whole rows scanned with memchr and border
// lines passed eight pixels at a time, a run taken up at once instead of going
// through the stack, straight on through rows whose run has the same ends,
// and each run painted only after the next one was read.
#include "FloodFill.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "GraphicsPage.h"

namespace kelvoran {

namespace {

constexpr int width = GraphicsPage::width;
constexpr int height = GraphicsPage::height;

// A run is a stretch of a row between border pixels. A run is filled whole,
// so once one of its pixels is reached all of it is, and the runs of a row
// are either the same or apart: the fill keeps the runs it filled instead of
// a mask of the page, and can repaint pixels of any colour, the paint's own
// included.
class FilledRuns {
 public:
  FilledRuns() {
    first_.fill(-1);
    runs_.reserve(height);
  }

  // True when (x, y) lies in a run filled already.
  bool contains(int x, int y) const {
    for (int i = first_[y]; i >= 0; i = runs_[i].next)
      if (x >= runs_[i].left && x <= runs_[i].right) return true;
    return false;
  }

  // True when nothing of row y is filled yet.
  bool rowUntouched(int y) const { return first_[y] < 0; }

  void add(int y, int left, int right) {
    runs_.push_back({left, right, first_[y]});
    first_[y] = static_cast<int>(runs_.size()) - 1;
  }

 private:
  struct Run {
    int left, right, next;  // next: the row's run filled before, or -1
  };
  std::vector<Run> runs_;
  std::array<int, height> first_;  // each row's last run filled, or -1
};

// The first border pixel from `from` up to `to` in a row, or to + 1.
int nextBorder(const std::uint8_t* row, int from, int to, std::uint8_t border) {
  const void* hit = std::memchr(row + from, border, static_cast<std::size_t>(to - from + 1));
  return hit ? static_cast<int>(static_cast<const std::uint8_t*>(hit) - row) : to + 1;
}

// The first pixel from `from` up to `to` in a row that is not border, or
// to + 1; a border line is passed eight pixels at a time.
int pastBorder(const std::uint8_t* row, int from, int to, std::uint8_t border) {
  if (from > to || row[from] != border) return from;
  const std::uint64_t borderDots = 0x0101010101010101ULL * border;
  for (std::uint64_t dots; from + 8 <= to + 1; from += 8) {
    std::memcpy(&dots, row + from, sizeof dots);
    if (dots != borderDots) break;
  }
  while (from <= to && row[from] == border) ++from;
  return from;
}

// Paints each run only after the next one has been looked at: the rows read
// next share cache lines with its ends, and reading them right behind its
// writes stalls. What a row holds outside the runs filled is all the fill
// reads, so the order does not change the result.
class DelayedPaint {
 public:
  explicit DelayedPaint(std::uint8_t paint) : paint_(paint) {}
  ~DelayedPaint() { later(nullptr, 0); }
  DelayedPaint(const DelayedPaint&) = delete;
  DelayedPaint& operator=(const DelayedPaint&) = delete;

  // Paints the run given before, and keeps this one for later.
  void later(std::uint8_t* at, int length) {
    if (pending_) std::memset(pending_, paint_, static_cast<std::size_t>(pendingLength_));
    pending_ = at;
    pendingLength_ = length;
  }

 private:
  std::uint8_t paint_;
  std::uint8_t* pending_ = nullptr;
  int pendingLength_ = 0;
};

// A pixel that is not border, to fill from. It remembers the run of the row
// it came from (fromY -1 for the first seed), which needs no second look,
// and how far right of it its own row is known to be free.
struct Seed {
  int x, y, fromY, fromLeft, fromRight, freeTo;
};

class Fill {
 public:
  Fill(std::uint8_t* pixels, std::uint8_t paint, std::uint8_t border)
      : pixels_(pixels), border_(border), paint_(paint) {}

  void from(int x, int y) {
    std::vector<Seed> seeds{{x, y, -1, 0, -1, x}};
    while (!seeds.empty()) {
      Seed seed = seeds.back();
      seeds.pop_back();
      // Each pass fills the seed's run and looks around it; the first run
      // found beyond it is the next pass's seed, without the stack.
      for (bool more = true; more && !filled_.contains(seed.x, seed.y);) {
        const auto [left, right] = fillRunOf(seed);
        const int away = seed.fromY < 0 ? 0 : seed.y - seed.fromY;
        if (away != 0 && seed.fromLeft == left && seed.fromRight == right) {
          goStraightOn(seed, left, right, away);
        }
        more = seedAround(seed, left, right, away, seeds);
      }
    }
  }

 private:
  std::uint8_t* row(int y) const { return pixels_ + static_cast<std::size_t>(y) * width; }

  void fillRun(int y, int left, int right) {
    paint_.later(row(y) + left, right - left + 1);
    filled_.add(y, left, right);
  }

  // Fills the run that holds the seed; returns its ends.
  std::pair<int, int> fillRunOf(const Seed& seed) {
    const std::uint8_t* r = row(seed.y);
    int left = seed.x;
    while (left > 0 && r[left - 1] != border_) --left;
    int right = seed.freeTo;
    if (right + 1 < width && r[right + 1] != border_)
      right = nextBorder(r, right + 1, width - 1, border_) - 1;
    fillRun(seed.y, left, right);
    return {left, right};
  }

  // While the row beyond holds a run of exactly the same ends that nothing
  // has filled yet, that run is the only one to take, and the parent row
  // needs no look: it is filled without more ado, and the seed moves there.
  void goStraightOn(Seed& seed, int left, int right, int away) {
    for (int y = seed.y + away; y >= 0 && y < height && filled_.rowUntouched(y); y += away) {
      const std::uint8_t* beyond = row(y);
      if (beyond[left] == border_ || (left > 0 && beyond[left - 1] != border_) ||
          (right + 1 < width && beyond[right + 1] != border_) ||
          nextBorder(beyond, left, right, border_) <= right)
        break;
      fillRun(y, left, right);
      seed.fromY = seed.y;
      seed.y = y;
    }
  }

  // One seed for each run of the rows above and below that touches the run
  // just filled, the row away from the parent first. The parent's run is
  // filled already: its row is looked at only past the run's ends. The first
  // run found away from the parent becomes `seed` (returns true); the others
  // go on the stack.
  bool seedAround(Seed& seed, int left, int right, int away, std::vector<Seed>& seeds) {
    struct Stretch {
      int y, from, to;
    };
    const Stretch stretches[3] = {
        away == 0 ? Stretch{seed.y - 1, left, right} : Stretch{seed.y + away, left, right},
        away == 0 ? Stretch{seed.y + 1, left, right}
                  : Stretch{seed.fromY, left, std::min(right, seed.fromLeft - 1)},
        away == 0 ? Stretch{0, 1, 0}
                  : Stretch{seed.fromY, std::max(left, seed.fromRight + 1), right}};
    Seed next{};
    bool more = false;
    for (const auto& [y, from, to] : stretches) {
      if (y < 0 || y >= height || from > to) continue;
      const std::uint8_t* other = row(y);
      for (int x = from; x <= to;) {
        x = pastBorder(other, x, to, border_);
        if (x > to) break;
        const int end = nextBorder(other, x, to, border_);
        if (!filled_.contains(x, y)) {
          const Seed found{x, y, seed.y, left, right, end - 1};
          if (!more && y != seed.fromY) {
            next = found;
            more = true;
          } else {
            seeds.push_back(found);
          }
        }
        x = end;
      }
    }
    if (more) seed = next;
    return more;
  }

  std::uint8_t* pixels_;
  std::uint8_t border_;
  DelayedPaint paint_;
  FilledRuns filled_;
};

}  // namespace

void fillRegion(std::uint8_t* pixels, int x, int y, std::uint8_t paint, std::uint8_t border) {
  Fill(pixels, paint, border).from(x, y);
}

}  // namespace kelvoran
