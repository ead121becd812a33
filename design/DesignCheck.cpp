// The design check's arithmetic: trip points, error, spread, warnings and the
// standard pair, all from the values handed in.
#include "design/DesignCheck.h"

#include <algorithm>
#include <cmath>

#include "design/ReadableFigure.h"
#include "design/SwitchingCheck.h"
#include "design/ValueFiles.h"
#include "screen/Cp437.h"

namespace kelvoran {

namespace {

std::string volts(double value) {
  return readableFigure(value, "V");
}

// The trip point at one corner: R1 and R2 each scaled by its own factor,
// the source's resistance in series with R1 where the input drives it.
double cornerTripPoint(const CheckInput& in, double vsat, double r1Factor, double r2Factor) {
  return in.circuit->tripPoint(vsat, in.r1 * r1Factor + (r1Seen(in) - in.r1), in.r2 * r2Factor)
      .value_or(0);
}

// The least and greatest trip point over the corners at +-t: R1 and R2 at
// opposite ends of their tolerance, one way or the other.
Spread spreadOf(const CheckInput& in, double vsat, double t) {
  const double r1High = cornerTripPoint(in, vsat, 1 + t, 1 - t);
  const double r1Low = cornerTripPoint(in, vsat, 1 - t, 1 + t);
  return {std::min(r1High, r1Low), std::max(r1High, r1Low)};
}

// A swing that cannot reach the trigger point leaves the resistor that the
// circuit sizes for it at 0 ohms; that warning names it, so it needs no
// warning of its own then.
void warnAboutResistors(const CheckInput& in, double vsat, std::vector<std::string>& warnings) {
  const std::string_view sizedZero = in.circuit->sizedZeroBelowTrig;
  const bool unreachable = !swingReachesTrig(*in.circuit, vsat, in.trig);
  if (unreachable) {
    warnings.push_back("The output swings to only " + std::string(plusMinus) + volts(vsat) +
                       " and cannot reach the trigger point of " + volts(in.trig) + ": " +
                       std::string(sizedZero) + " is sized 0 " + std::string(ohm) +
                       " for the highest trip points there are.");
  }
  const auto atZero = [&](std::string_view name, double ohms) {
    if (ohms == 0 && !(unreachable && name == sizedZero))
      warnings.push_back(std::string(name) + " is a resistor of 0 " + std::string(ohm) + ".");
  };
  atZero("R1", in.r1);
  atZero("R2", in.r2);
  if (!in.lastValue) return;
  const auto aboveLast = [&](const char* name, double target) {
    if (target > *in.lastValue) {
      warnings.push_back(std::string("The target for ") + name + " of " +
                         readableFigure(target, ohm) +
                         " lies above the value file's last value of " +
                         readableFigure(*in.lastValue, ohm) + ": the search gave the last one.");
    }
  };
  aboveLast("R1", in.r1Target);
  aboveLast("R2", in.r2Target);
}

void warnAboutSwitching(const CheckInput& in, const DesignCheck& check,
                        std::vector<std::string>& warnings) {
  if (!check.trip) {
    warnings.push_back("The trip points have no meaning: " + std::string(in.circuit->divisor) +
                       " is 0 " + std::string(ohm) + ".");
    return;
  }
  const TripPoint& trip = *check.trip;
  const double peak = in.vin / 2;
  if (peak < trip.vth) {
    warnings.push_back("The input's peak of " + volts(peak) +
                       " does not reach the upper trip point of " + volts(trip.vth) +
                       ": the output never switches.");
  } else if (peak < trip.spread.high) {
    warnings.push_back("Within the tolerance the upper trip point can rise to " +
                       volts(trip.spread.high) + ", above the input's peak of " + volts(peak) +
                       ": the output may never switch.");
  }
}

}  // namespace

double r1Seen(const CheckInput& in) {
  return sourceInR1(*in.circuit) ? in.r1 + in.sourceOhms : in.r1;
}

double fileTolerance(double tolerance) {
  return seriesTolerance(static_cast<float>(tolerance)) / 100.0;
}

DesignCheck checkDesign(const CheckInput& in) {
  DesignCheck check;
  check.vsat = in.vout / 2;
  check.t = fileTolerance(in.tolerance);
  if (const std::optional<double> vth = in.circuit->tripPoint(check.vsat, r1Seen(in), in.r2)) {
    TripPoint& trip = check.trip.emplace();
    trip.vth = *vth;
    trip.errorVolts = *vth - in.trig;
    trip.errorPercent = in.trig != 0 ? trip.errorVolts / in.trig * 100 : 0;
    trip.hysteresis = 2 * *vth;
    trip.spread = spreadOf(in, check.vsat, check.t);
  }
  warnAboutResistors(in, check.vsat, check.warnings);
  warnAboutSwitching(in, check, check.warnings);
  checkSwitching(in, check);
  return check;
}

}  // namespace kelvoran
