// The best standard pair: for each R1 of the value file, the R2s whose trip
// points lie nearest the trigger point, found by bisection of the ascending
// values instead of by trying every R2.
#include <cmath>
#include <cstddef>

#include "design/DesignCheck.h"
#include "design/ReadableFigure.h"
#include "screen/Cp437.h"

namespace kelvoran {

namespace {

// How many R1s are searched between two calls of the caller's pace.
constexpr std::size_t pacedR1s = 1024;

// The pair held so far and the rule by which an offered pair takes its
// place: a trip point nearer trig, or one as near (within `tie`) whose
// current is nearer pairCurrentAimed. The pairs are offered in the order of
// the file, R1 by R1 and, for each, R2 by R2; a pair left out is one that
// provably could not have taken the place of the pair held, so the choice is
// the one that trying every pair makes, ties included.
class PairChoice {
 public:
  PairChoice(const CheckInput& in, double vsat) : in_(in), vsat_(vsat), tie_(1e-9 * in.trig) {
    best_.outcome = StandardPair::Outcome::noneInBand;
    best_.reason = "No pair of the value file draws between " +
                   readableFigure(pairCurrentLow * 1e6) + " and " +
                   readableFigure(pairCurrentHigh * 1e6) + " " + std::string(micro) + "A.";
  }

  bool found() const { return best_.outcome == StandardPair::Outcome::found; }
  // How far the held pair's trip point lies from trig.
  double distance() const { return distance_; }
  double tie() const { return tie_; }
  const StandardPair& best() const { return best_; }

  double tripPoint(double r1, double r2) const { return *in_.circuit->tripPoint(vsat_, r1, r2); }
  double current(double r1, double r2) const {
    return in_.circuit->dividerCurrent(vsat_, in_.trig, r1, r2);
  }
  double distanceOf(double r1, double r2) const { return std::abs(tripPoint(r1, r2) - in_.trig); }
  double trig() const { return in_.trig; }

  void offer(double r1, double r2) {
    const double current = this->current(r1, r2);
    const double vth = tripPoint(r1, r2);
    const double distance = std::abs(vth - in_.trig);
    const bool nearer = !found() || distance < distance_ - tie_;
    const bool asNear = found() && std::abs(distance - distance_) <= tie_;
    if (!nearer && !(asNear && std::abs(current - pairCurrentAimed) <
                                   std::abs(best_.current - pairCurrentAimed))) {
      return;
    }
    best_.outcome = StandardPair::Outcome::found;
    best_.reason.clear();
    best_.r1 = r1;
    best_.r2 = r2;
    best_.vth = vth;
    best_.current = current;
    distance_ = distance;
  }

 private:
  const CheckInput& in_;
  double vsat_;
  double tie_;
  StandardPair best_;
  double distance_ = 0;
};

using Index = std::ptrdiff_t;

// The first index of [low, high) for which `before` is false, where it is
// true up to some index and false from there on.
template <typename Before>
Index bisect(Index low, Index high, const Before& before) {
  while (low < high) {
    const Index middle = low + (high - low) / 2;
    if (before(middle)) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

// The positive values, each once, in ascending order. An R2 equal to one
// offered just before it gives the same trip point and current, which never
// take the place of the pair the first one left held.
std::vector<double> distinctPositive(const std::vector<double>& values) {
  std::vector<double> r2s;
  for (double value : values) {
    if (value > 0 && (r2s.empty() || value != r2s.back())) r2s.push_back(value);
  }
  return r2s;
}

// Offers the R2s of one R1 that can take the place of the pair held. With R1
// fixed the current falls (or stays) as R2 grows, so the R2s in the band are
// one run of the ascending values; the trip point moves one way only, so the
// distance to trig falls up to the R2 where the trip point passes trig and
// rises after it. Rounding can bend that by a few units in the last place,
// which `slack` covers.
void offerNearest(PairChoice& choice, double r1, const std::vector<double>& r2s, double slack) {
  const auto current = [&](Index k) { return choice.current(r1, r2s[std::size_t(k)]); };
  const auto distance = [&](Index k) { return choice.distanceOf(r1, r2s[std::size_t(k)]); };
  const auto tripPoint = [&](Index k) { return choice.tripPoint(r1, r2s[std::size_t(k)]); };
  const Index size = static_cast<Index>(r2s.size());
  const Index lo = bisect(0, size, [&](Index k) { return current(k) > pairCurrentHigh; });
  const Index hi = bisect(lo, size, [&](Index k) { return current(k) >= pairCurrentLow; });
  if (lo >= hi) return;

  // The first R2 of the band whose trip point reaches trig or passes it.
  const bool rising = tripPoint(lo) <= tripPoint(hi - 1);
  const Index crossing = bisect(lo, hi, [&](Index k) {
    return rising ? tripPoint(k) < choice.trig() : tripPoint(k) > choice.trig();
  });

  // Below the crossing, the distance falls as R2 grows. An R2 that lies
  // farther than a tie from the pair held changes nothing, and neither does
  // any before it; an R2 nearer by more than a tie than both the pair held
  // and the R2 before it takes the pair's place whatever came before it. The
  // offers start at whichever of these comes first, walking down.
  const double held = choice.found() ? choice.distance() : INFINITY;
  const double margin = choice.tie() + slack;
  Index first = crossing;
  while (first > lo) {
    const double below = distance(first - 1);
    if (below > held + margin) break;
    --first;
    if (first > lo) {
      const double d = below;
      if (d < distance(first - 1) - margin && d < held - margin) break;
    }
  }
  for (Index k = first; k < crossing; ++k) choice.offer(r1, r2s[std::size_t(k)]);
  // From the crossing up, the distance grows: once an R2 lies farther than a
  // tie from the pair held, so does every one after it.
  for (Index k = crossing; k < hi; ++k) {
    if (choice.found() && distance(k) > choice.distance() + margin) break;
    choice.offer(r1, r2s[std::size_t(k)]);
  }
}

}  // namespace

StandardPair bestPair(const CheckInput& in, const std::vector<double>& values,
                      const std::function<void()>& pace) {
  const double vsat = in.vout / 2;
  PairChoice choice(in, vsat);
  const std::vector<double> r2s = distinctPositive(values);
  const double slack = 1e-12 * (std::abs(vsat) + std::abs(in.trig));
  std::size_t searched = 0;
  for (double r1 : values) {
    if (!(r1 > 0)) continue;
    if (pace && ++searched % pacedR1s == 0) pace();
    offerNearest(choice, r1, r2s, slack);
  }
  StandardPair best = choice.best();
  if (best.outcome == StandardPair::Outcome::found) {
    best.errorVolts = best.vth - in.trig;
    best.errorPercent = in.trig != 0 ? best.errorVolts / in.trig * 100 : 0;
    best.sameAsDesign = best.r1 == in.r1 && best.r2 == in.r2;
  }
  return best;
}

}  // namespace kelvoran
