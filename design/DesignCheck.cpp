// The design check's arithmetic: trip points, error, spread, warnings and the
// standard pair, all from the values handed in.
#include "design/DesignCheck.h"

#include <algorithm>
#include <cmath>

#include "design/ValueFiles.h"
#include "screen/Cp437.h"
#include "screen/NumberFormat.h"

namespace kelvoran {

namespace {

// A figure inside a sentence, as the screens print numbers: sign position,
// digits, one blank.
std::string number(double value) {
  return formatNumber(toSingle(value));
}

// The trip point at one corner: R1 and R2 each scaled by its own factor.
double cornerTripPoint(const CheckInput& in, double vsat, double r1Factor, double r2Factor) {
  return in.circuit->tripPoint(vsat, in.r1 * r1Factor, in.r2 * r2Factor).value_or(0);
}

// The least and greatest trip point over the corners at +-t: R1 and R2 at
// opposite ends of their tolerance, one way or the other.
Spread spreadOf(const CheckInput& in, double vsat, double t) {
  const double r1High = cornerTripPoint(in, vsat, 1 + t, 1 - t);
  const double r1Low = cornerTripPoint(in, vsat, 1 - t, 1 + t);
  return {std::min(r1High, r1Low), std::max(r1High, r1Low)};
}

// An inverting divider trips at most at vsat (R1 of 0): a swing no higher
// than the trigger point cannot reach it. That warning names R1's 0 ohms, so
// R1 needs no warning of its own then.
void warnAboutResistors(const CheckInput& in, double vsat, std::vector<std::string>& warnings) {
  if (in.circuit->tripsWithinSwing && vsat <= in.trig) {
    warnings.push_back("The output swings to only +-" + number(vsat) +
                       "Volts and cannot reach the trigger point of" + number(in.trig) +
                       "Volts: R1 is sized 0 " + std::string(ohm) +
                       " for the highest trip points there are.");
  } else if (in.r1 == 0) {
    warnings.push_back("R1 is a resistor of 0 " + std::string(ohm) + ".");
  }
  if (in.r2 == 0) warnings.push_back("R2 is a resistor of 0 " + std::string(ohm) + ".");
  if (!in.lastValue) return;
  const auto aboveLast = [&](const char* name, double target) {
    if (target > *in.lastValue) {
      warnings.push_back(std::string("The target for ") + name + " of" + number(target) +
                         std::string(ohm) + " lies above the value file's last value of" +
                         number(*in.lastValue) + std::string(ohm) +
                         ": the search gave the last one.");
    }
  };
  aboveLast("R1", in.r1Target);
  aboveLast("R2", in.r2Target);
}

void warnAboutSwitching(const CheckInput& in, const DesignCheck& check,
                        std::vector<std::string>& warnings) {
  if (!check.vth) {
    warnings.push_back("The trip points have no meaning: " + std::string(in.circuit->divisor) +
                       " is 0 " + std::string(ohm) + ".");
    return;
  }
  const double peak = in.vin / 2;
  if (peak < *check.vth) {
    warnings.push_back("The input's peak of" + number(peak) +
                       "Volts does not reach the upper trip point of" + number(*check.vth) +
                       "Volts: the output never switches.");
  } else if (peak < check.spread.high) {
    warnings.push_back("Within the tolerance the upper trip point can rise to" +
                       number(check.spread.high) + "Volts, above the input's peak of" +
                       number(peak) + "Volts: the output may never switch.");
  }
}

}  // namespace

double fileTolerance(double tolerance) {
  return seriesTolerance(static_cast<float>(tolerance)) / 100.0;
}

DesignCheck checkDesign(const CheckInput& in) {
  DesignCheck check;
  check.vsat = in.vout / 2;
  check.t = fileTolerance(in.tolerance);
  check.vth = in.circuit->tripPoint(check.vsat, in.r1, in.r2);
  if (check.vth) {
    check.errorVolts = *check.vth - in.trig;
    check.errorPercent = in.trig != 0 ? check.errorVolts / in.trig * 100 : 0;
    check.hysteresis = 2 * *check.vth;
    check.spread = spreadOf(in, check.vsat, check.t);
  }
  warnAboutResistors(in, check.vsat, check.warnings);
  warnAboutSwitching(in, check, check.warnings);
  return check;
}

StandardPair bestPair(const CheckInput& in, const std::vector<double>& values) {
  const double vsat = in.vout / 2;
  // Trip points nearer than this to each other count as equally near: pairs
  // of the same ratio differ only by rounding.
  const double tie = 1e-9 * in.trig;
  StandardPair best;
  best.outcome = StandardPair::Outcome::noneInBand;
  best.reason = "No pair of the value file draws between 20 and 80 " + std::string(micro) + "A.";
  double bestDistance = 0;
  for (double r1 : values) {
    if (!(r1 > 0)) continue;
    for (double r2 : values) {
      if (!(r2 > 0)) continue;
      const double current = in.circuit->dividerCurrent(vsat, in.trig, r1, r2);
      if (current < pairCurrentLow || current > pairCurrentHigh) continue;
      const double vth = *in.circuit->tripPoint(vsat, r1, r2);
      const double distance = std::abs(vth - in.trig);
      const bool found = best.outcome == StandardPair::Outcome::found;
      const bool nearer = !found || distance < bestDistance - tie;
      const bool asNear = found && std::abs(distance - bestDistance) <= tie;
      if (!nearer && !(asNear && std::abs(current - pairCurrentAimed) <
                                     std::abs(best.current - pairCurrentAimed))) {
        continue;
      }
      best.outcome = StandardPair::Outcome::found;
      best.reason.clear();
      best.r1 = r1;
      best.r2 = r2;
      best.vth = vth;
      best.current = current;
      bestDistance = distance;
    }
  }
  if (best.outcome == StandardPair::Outcome::found) {
    best.errorVolts = best.vth - in.trig;
    best.errorPercent = in.trig != 0 ? best.errorVolts / in.trig * 100 : 0;
    best.sameAsDesign = best.r1 == in.r1 && best.r2 == in.r2;
  }
  return best;
}

}  // namespace kelvoran
