// Snapping a trigger's targets to a value file, and the search for its best
// set: R1 and R2 over the file, the reference by bisection.
#include "design/ThresholdSearch.h"

#include <algorithm>
#include <cmath>

#include "design/DesignCheck.h"

namespace kelvoran {

namespace {

bool inBand(double current) {
  return current >= pairCurrentLow && current <= pairCurrentHigh;
}

double scaleOf(const ThresholdProblem& problem, double threshold) {
  return thresholdScale(problem.asked, threshold);
}

// The best found so far, by miss and then by the currents' distance from
// the aimed current.
class Best {
 public:
  explicit Best(const ThresholdProblem& problem) : problem_(problem) {}

  void consider(const ResistorSet& set) {
    const SetCurrents currents =
        currentsOf(problem_.wiring, problem_.supplies, problem_.levels, problem_.asked, set);
    if (!inBand(currents.feedback)) return;
    double distance = std::abs(currents.feedback - pairCurrentAimed);
    if (problem_.wiring.reference && !problem_.wiring.inverts) {
      if (!inBand(currents.reference)) return;
      distance += std::abs(currents.reference - pairCurrentAimed);
    }
    const double miss = thresholdMiss(problem_, set);
    if (found_) {
      const bool nearer = miss < miss_ - tie_;
      const bool asNear = std::abs(miss - miss_) <= tie_;
      if (!nearer && !(asNear && distance < distance_)) return;
    }
    found_ = true;
    set_ = set;
    miss_ = miss;
    distance_ = distance;
  }

  std::optional<ResistorSet> result() const {
    if (!found_) return std::nullopt;
    return set_;
  }

 private:
  const ThresholdProblem& problem_;
  // Misses nearer than this to each other count as equally near.
  static constexpr double tie_ = 1e-9;
  bool found_ = false;
  ResistorSet set_;
  double miss_ = 0, distance_ = 0;
};

// The inverting trigger's R3 for R1 and R2: both thresholds rise with R3's
// conductance, so the larger of their weighted misses is least where the
// weighted misses sum to 0; a bisection over the values finds the first R3
// at or below that point, and it and the value above are tried.
void searchInvertingReference(const ThresholdProblem& p, const std::vector<double>& values,
                              double r1, double r2, Best& best) {
  const double wHigh = 1 / scaleOf(p, p.asked.high), wLow = 1 / scaleOf(p, p.asked.low);
  const auto balance = [&](double r3) {
    const Thresholds got = thresholdsOf(p.wiring, p.supplies, p.levels, {r1, r2, r3, std::nullopt});
    return wHigh * (got.high - p.asked.high) + wLow * (got.low - p.asked.low);
  };
  // The balance falls as R3 grows: the first value where it is no longer
  // above 0.
  const auto at = std::partition_point(values.begin(), values.end(),
                                       [&](double r3) { return balance(r3) > 0; });
  const std::size_t i = static_cast<std::size_t>(at - values.begin());
  if (i > 0) best.consider({r1, r2, values[i - 1], std::nullopt});
  if (i < values.size()) best.consider({r1, r2, values[i], std::nullopt});
}

// A reference divider of the noninverting trigger, by the reference it gives.
struct Divider {
  double reference, r3, r4;
};

// Every R3 over R4 of the file that draws a current in the band, by reference.
std::vector<Divider> dividersOf(const ThresholdProblem& p, const std::vector<double>& values) {
  std::vector<Divider> dividers;
  const double span = p.supplies.vcc - p.supplies.vee;
  for (double r3 : values) {
    for (double r4 : values) {
      if (!inBand(span / (r3 + r4))) continue;
      dividers.push_back({(p.supplies.vcc * r4 + p.supplies.vee * r3) / (r3 + r4), r3, r4});
    }
  }
  std::sort(dividers.begin(), dividers.end(),
            [](const Divider& a, const Divider& b) { return a.reference < b.reference; });
  return dividers;
}

// The noninverting trigger's divider for R1 and R2: both thresholds move
// with the reference by (1 + R1/R2), the larger miss is least at the
// reference where their misses, each against its own scale, balance; the
// dividers on either side,
// with those of the same reference, are tried.
void searchNoninvertingReference(const ThresholdProblem& p, const std::vector<Divider>& dividers,
                                 double r1, double r2, Best& best) {
  if (dividers.empty()) return;
  const double m = r1 / r2;
  const double wHigh = 1 / scaleOf(p, p.asked.high), wLow = 1 / scaleOf(p, p.asked.low);
  const double wanted =
      (wHigh * (p.asked.high + p.levels.vol * m) + wLow * (p.asked.low + p.levels.voh * m)) /
      ((wHigh + wLow) * (1 + m));
  const auto above =
      std::lower_bound(dividers.begin(), dividers.end(), wanted,
                       [](const Divider& d, double reference) { return d.reference < reference; });
  const std::size_t at = static_cast<std::size_t>(above - dividers.begin());
  const auto tryRun = [&](std::size_t i, int step) {
    const double reference = dividers[i].reference;
    for (std::size_t j = i; j < dividers.size() && dividers[j].reference == reference;
         j = step > 0 ? j + 1 : j - 1) {
      best.consider({r1, r2, dividers[j].r3, dividers[j].r4});
      if (j == 0 && step < 0) break;
    }
  };
  if (at > 0) tryRun(at - 1, -1);
  if (at < dividers.size()) tryRun(at, +1);
}

}  // namespace

double thresholdScale(const Thresholds& thresholds, double threshold) {
  return std::max(std::abs(threshold), (thresholds.high - thresholds.low) / 10);
}

double thresholdMiss(const ThresholdProblem& problem, const ResistorSet& set) {
  const Thresholds got = thresholdsOf(problem.wiring, problem.supplies, problem.levels, set);
  return std::max(std::abs(got.high - problem.asked.high) / scaleOf(problem, problem.asked.high),
                  std::abs(got.low - problem.asked.low) / scaleOf(problem, problem.asked.low));
}

bool withinTolerance(const ThresholdProblem& problem, const ResistorSet& set) {
  const Thresholds got = thresholdsOf(problem.wiring, problem.supplies, problem.levels, set);
  // A miss of the tolerance itself stands, within a billionth of the
  // scale, as the form's pair in use takes it.
  const auto within = [&](double value, double asked) {
    return std::abs(value - asked) <= (problem.tolerance + 1e-9) * scaleOf(problem, asked);
  };
  return within(got.high, problem.asked.high) && within(got.low, problem.asked.low);
}

double nearestValue(const std::vector<double>& values, double target) {
  const auto above = std::upper_bound(values.begin(), values.end(), target);
  if (above == values.end()) return values.back();
  if (above == values.begin()) return *above;
  const double upper = *above, lower = *(above - 1);
  return upper - target < target - lower ? upper : lower;
}

ResistorSet nearestSet(const std::vector<double>& values, const ResistorSet& targets) {
  ResistorSet set;
  set.r1 = nearestValue(values, targets.r1);
  set.r2 = nearestValue(values, targets.r2);
  if (targets.r3) set.r3 = nearestValue(values, *targets.r3);
  if (targets.r4) set.r4 = nearestValue(values, *targets.r4);
  return set;
}

std::optional<ResistorSet> bestSet(const ThresholdProblem& problem,
                                   const std::vector<double>& values) {
  std::vector<double> positive;
  for (double value : values) {
    if (value > 0) positive.push_back(value);
  }
  std::sort(positive.begin(), positive.end());
  if (positive.empty()) return std::nullopt;
  Best best(problem);
  const bool withDivider = problem.wiring.reference && !problem.wiring.inverts;
  const std::vector<Divider> dividers =
      withDivider ? dividersOf(problem, positive) : std::vector<Divider>{};
  for (double r1 : positive) {
    // The noninverting feedback current is R1's alone.
    if (!problem.wiring.inverts && !inBand((problem.asked.high - problem.asked.low) / 2 / r1)) {
      continue;
    }
    for (double r2 : positive) {
      if (!problem.wiring.reference) {
        best.consider({r1, r2, std::nullopt, std::nullopt});
      } else if (problem.wiring.inverts) {
        searchInvertingReference(problem, positive, r1, r2, best);
      } else {
        searchNoninvertingReference(problem, dividers, r1, r2, best);
      }
    }
  }
  return best.result();
}

}  // namespace kelvoran

namespace kelvoran {

ChosenSet chooseSet(const ThresholdProblem& problem, const ResistorSet& targets,
                    const std::vector<double>& values) {
  ChosenSet choice;
  choice.nearest = nearestSet(values, targets);
  choice.chosen = choice.nearest;
  choice.nearestMissed = !withinTolerance(problem, choice.nearest);
  if (!choice.nearestMissed) return choice;
  if (const std::optional<ResistorSet> best = bestSet(problem, values)) {
    if (thresholdMiss(problem, *best) < thresholdMiss(problem, choice.nearest)) {
      choice.chosen = *best;
      choice.bestUsed = true;
    }
  }
  return choice;
}

}  // namespace kelvoran
