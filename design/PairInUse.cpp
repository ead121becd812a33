// The best pair in the place of nearest values that miss the trigger point,
// and the sentence that says so.
#include "design/PairInUse.h"

#include <cmath>
#include <cstdio>

#include "design/ReadableFigure.h"
#include "screen/Cp437.h"

namespace kelvoran {

bool bestPairReplaces(const CheckInput& in, const DesignCheck& check) {
  if (!check.trip || check.pair.outcome != StandardPair::Outcome::found) return false;
  const bool reachable = swingReachesTrig(*in.circuit, check.vsat, in.trig);
  // A miss of the tolerance itself stands: within a billionth of trig, as
  // the search counts trip points equally near, it is the tolerance.
  const double miss = std::abs(check.trip->vth - in.trig);
  const double allowed = (check.t + 1e-9) * in.trig;
  return reachable && miss > allowed && std::abs(check.pair.errorVolts) < miss;
}

DesignCheck checkBestPairInstead(CheckInput& in, const DesignCheck& nearest) {
  const NearestValues replaced{in.r1, in.r2, nearest.trip->vth, nearest.trip->errorPercent};
  StandardPair pair = nearest.pair;
  pair.sameAsDesign = true;
  in.r1 = pair.r1;
  in.r2 = pair.r2;
  DesignCheck check = checkDesign(in);
  check.pair = pair;
  check.replaced = replaced;
  char percent[16];
  std::snprintf(percent, sizeof percent, "%+.1f %%", replaced.errorPercent);
  check.notes.push_back("The nearest values " + readableFigure(replaced.r1, ohm) + " and " +
                        readableFigure(replaced.r2, ohm) + " trip at " +
                        readableFigure(replaced.vth, "V") + " (" + percent +
                        "): the best pair is used.");
  return check;
}

}  // namespace kelvoran
