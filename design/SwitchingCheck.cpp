// The switching prediction in the design check: its warnings and summary.
#include "design/SwitchingCheck.h"

#include <cmath>

#include "design/ReadableFigure.h"
#include "screen/Cp437.h"

namespace kelvoran {

namespace {

// The resistance a typical signal source has, for the warning on R1.
constexpr double typicalSource = 50;

// A slew rate that never limits, to see whether the real one does.
constexpr double unlimitedSlew = 1e30;

std::string volts(double value) {
  return readableFigure(value, "V");
}

// Why a design whose input passes the trip points never switches.
std::string tooSlow(std::string_view opAmp, const OpAmpDynamics& dynamics,
                    const Switching& switching) {
  const std::string figure = switching.slewLimited
                                 ? slewRateFigure(dynamics.slewRate) + " slew rate"
                                 : readableFigure(dynamics.gainBandwidth, "Hz") + " gain-bandwidth";
  return std::string(opAmp) + "'s " + figure + " is too slow";
}

// "+-0.52 V" where both edges show the same figure, "+0.53/-0.51 V" where
// they do not.
std::string levels(const SwitchingEdge& up, const SwitchingEdge& down) {
  const std::string a = readableFigure(up.inputLevel), b = readableFigure(-down.inputLevel);
  if (a == b) return std::string(plusMinus) + volts(up.inputLevel);
  return (up.inputLevel >= 0 ? "+" : "") + a + "/" + readableFigure(down.inputLevel) + " V";
}

// The larger of the two delays: "31 ns late", "2 ns early"; empty where the
// input never reaches the trip point.
std::string delay(const SwitchingEdge& up, const SwitchingEdge& down) {
  if (!up.delay || !down.delay) return {};
  const double larger = std::abs(*up.delay) >= std::abs(*down.delay) ? *up.delay : *down.delay;
  return readableFigure(std::abs(larger), "s") + (larger < 0 ? " early" : " late");
}

bool inputPasses(const CheckInput& in, const DesignCheck& check) {
  return check.trip && in.vin / 2 >= check.trip->vth;
}

void warnAboutOffset(const CheckInput& in, DesignCheck& check) {
  if (!check.trip) return;
  const double shift =
      std::abs(in.circuit->offsetShift(in.dynamics.inputOffset, r1Seen(in), in.r2));
  if (auto warning =
          offsetWarning(in.opAmp, in.dynamics.inputOffset, shift, check.trip->hysteresis)) {
    check.warnings.push_back(*warning);
  }
}

void warnAboutSource(const CheckInput& in, DesignCheck& check) {
  if (!sourceInR1(*in.circuit) || !check.trip || !(in.r2 > 0)) return;
  const double r1 = r1Seen(in);
  if (!(r1 > 0) || typicalSource / r1 <= check.t / 2) return;
  const double shift = check.vsat * typicalSource / in.r2;
  check.warnings.push_back(
      "R1 of " + readableFigure(in.r1, ohm) + " is low enough for the source to matter: a " +
      readableFigure(typicalSource, ohm) + " source moves the trip points by " + volts(shift) +
      " (" + readableFigure(shift / check.trip->vth * 100) + " %).");
}

}  // namespace

Switching predictSwitchingOutcome(SwitchingCircuit circuit, double allowedUp, double allowedDown,
                                  bool inputPasses) {
  Switching switching = predictSwitching(circuit);
  if (switching.periods == 0) return switching;
  switching.outcome = switchingOutcomeAt(switching.up, switching.down, circuit.tripUp,
                                         circuit.tripDown, allowedUp, allowedDown);
  if (switching.outcome == Switching::Outcome::never && inputPasses) {
    circuit.dynamics.slewRate = unlimitedSlew;
    switching.slewLimited = predictSwitching(circuit).up.has_value();
  }
  return switching;
}

std::string neverSwitchesWarning(std::string_view opAmp, const OpAmpDynamics& dynamics, double freq,
                                 const Switching& switching) {
  return "The output never switches at " + readableFigure(freq, "Hz") + ": the " +
         tooSlow(opAmp, dynamics, switching) + ".";
}

std::optional<std::string> offsetWarning(std::string_view opAmp, double inputOffset, double shift,
                                         double hysteresis) {
  if (!(shift > hysteresis / 10)) return std::nullopt;
  return "The " + std::string(opAmp) + "'s input offset of " + volts(inputOffset) +
         " moves the trip points by " + volts(shift) + ", more than a tenth of the hysteresis of " +
         volts(hysteresis) + ".";
}

void checkSwitching(const CheckInput& in, DesignCheck& check) {
  if (!check.trip) return;
  const double allowed = check.t * check.trip->vth;
  const Switching switching = predictSwitchingOutcome(
      symmetricSwitchingCircuit(*in.circuit, r1Seen(in), in.r2, check.vsat, check.trip->vth,
                                in.vin / 2, in.freq, in.dynamics),
      allowed, allowed, inputPasses(in, check));
  if (switching.periods == 0) return;
  check.switching = switching;

  // Where the input stays within the trip points the check has said so.
  if (inputPasses(in, check) && switching.outcome == Switching::Outcome::never) {
    check.warnings.push_back(neverSwitchesWarning(in.opAmp, in.dynamics, in.freq, switching));
  } else if (switching.outcome == Switching::Outcome::late) {
    check.warnings.push_back("The output switches at " + levels(*switching.up, *switching.down) +
                             ", further from the trip points of " + std::string(plusMinus) +
                             volts(check.trip->vth) + " than the resistors' " +
                             readableFigure(check.t * 100) + " % tolerance.");
  }
  warnAboutOffset(in, check);
  warnAboutSource(in, check);
}

std::string switchingSummary(const CheckInput& in, const DesignCheck& check) {
  if (!check.switching) return {};
  const Switching& s = *check.switching;
  if (s.outcome == Switching::Outcome::never) {
    // The warnings say why an input within the trip points never switches.
    if (!inputPasses(in, check)) return {};
    return "Never switches at " + readableFigure(in.freq, "Hz") + ": the " +
           tooSlow(in.opAmp, in.dynamics, s) + ".";
  }
  const std::string late = delay(*s.up, *s.down);
  return "Switches at " + levels(*s.up, *s.down) + (late.empty() ? "" : ", " + late) + ".";
}

}  // namespace kelvoran
