// The design check's arithmetic: trip points, error, spread, warnings and the
// standard pair, all from the values handed in.
#include "design/DesignCheck.h"

#include <algorithm>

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
std::optional<double> cornerTripPoint(const CheckInput& in, double vsat, double r1Factor,
                                      double r2Factor) {
  return tripPoint(in.type, vsat, in.r1 * r1Factor, in.r2 * r2Factor);
}

// The least and greatest trip point over the corners at +-t: inverting, the
// low one has R1 high and R2 low; noninverting, R1 low and R2 high.
Spread spreadOf(const CheckInput& in, double vsat, double t) {
  std::optional<double> low, high;
  if (in.type == TriggerType::inverting) {
    low = cornerTripPoint(in, vsat, 1 + t, 1 - t);
    high = cornerTripPoint(in, vsat, 1 - t, 1 + t);
  } else {
    low = cornerTripPoint(in, vsat, 1 - t, 1 + t);
    high = cornerTripPoint(in, vsat, 1 + t, 1 - t);
  }
  return {low.value_or(0), high.value_or(0)};
}

void warnAboutResistors(const CheckInput& in, std::vector<std::string>& warnings) {
  if (in.r1 == 0) warnings.push_back("R1 is a resistor of 0 " + std::string(ohm) + ".");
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
    warnings.push_back(in.type == TriggerType::inverting
                           ? "The trip points have no meaning: R1 + R2 is 0 " + std::string(ohm) +
                                 "."
                           : "The trip points have no meaning: R2 is 0 " + std::string(ohm) + ".");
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
  if (tolerance == 5) return 0.05;
  if (tolerance == 10) return 0.10;
  return 0.01;
}

std::optional<double> tripPoint(TriggerType type, double vsat, double r1, double r2) {
  if (type == TriggerType::inverting) {
    if (r1 + r2 == 0) return std::nullopt;
    return vsat * r2 / (r1 + r2);
  }
  if (r2 == 0) return std::nullopt;
  return vsat * r1 / r2;
}

DesignCheck checkDesign(const CheckInput& in) {
  DesignCheck check;
  check.vsat = in.vout / 2;
  check.t = fileTolerance(in.tolerance);
  check.vth = tripPoint(in.type, check.vsat, in.r1, in.r2);
  if (check.vth) {
    check.errorVolts = *check.vth - in.trig;
    check.errorPercent = in.trig != 0 ? check.errorVolts / in.trig * 100 : 0;
    check.hysteresis = 2 * *check.vth;
    check.spread = spreadOf(in, check.vsat, check.t);
  }
  warnAboutResistors(in, check.warnings);
  warnAboutSwitching(in, check, check.warnings);
  return check;
}

PairTargets pairTargets(const CheckInput& in) {
  const double vsat = in.vout / 2;
  PairTargets targets;
  if (vsat <= 0) {
    targets.reason = "This swing cannot reach the trigger point.";
    return targets;
  }
  const double k = in.trig / vsat;
  if (in.type == TriggerType::inverting) {
    if (k >= 1) {
      targets.reason = "This swing cannot reach the trigger point.";
      return targets;
    }
    const double total = in.r1Target + in.r2Target;
    targets.r2 = k * total;
    targets.r1 = (1 - k) * total;
  } else {
    if (in.r2 == 0) {
      targets.reason = "With R2 of 0 " + std::string(ohm) + " no R1 gives the trigger point.";
      return targets;
    }
    targets.r2 = in.r2;
    targets.keepR2 = true;
    targets.r1 = in.r2 * k;
  }
  targets.reachable = true;
  return targets;
}

StandardPair completePair(const CheckInput& in, double r1, double r2) {
  StandardPair pair;
  pair.outcome = StandardPair::Outcome::found;
  pair.r1 = r1;
  pair.r2 = r2;
  pair.vth = tripPoint(in.type, in.vout / 2, r1, r2);
  pair.sameAsDesign = r1 == in.r1 && r2 == in.r2;
  return pair;
}

}  // namespace kelvoran
