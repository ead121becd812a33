// The switching prediction in the design check: its warnings and summary.
#include "design/SwitchingCheck.h"

#include <cmath>

#include "design/ReadableFigure.h"
#include "screen/Cp437.h"

namespace kelvoran {

namespace {

// The resistance a typical signal source has, for the warning on R1.
constexpr double typicalSource = 50;

std::string volts(double value) {
  return readableFigure(value, "V");
}

// "+-0.52 V" where both edges show the same figure, "0.53 V and -0.51 V"
// where they do not.
std::string levels(const SwitchingEdge& up, const SwitchingEdge& down) {
  if (volts(up.inputLevel) == volts(-down.inputLevel)) return "+-" + volts(up.inputLevel);
  return volts(up.inputLevel) + " and " + volts(down.inputLevel);
}

// "31 ns late", "2 ns early", or "31 ns and 40 ns late"; empty where the
// input never reaches the trip point.
std::string delays(const SwitchingEdge& up, const SwitchingEdge& down) {
  if (!up.delay || !down.delay) return {};
  const auto word = [](double delay) { return delay < 0 ? " early" : " late"; };
  const std::string a = readableFigure(std::abs(*up.delay), "s"),
                    b = readableFigure(std::abs(*down.delay), "s");
  if (a == b && (*up.delay < 0) == (*down.delay < 0)) return a + word(*up.delay);
  return a + word(*up.delay) + " and " + b + word(*down.delay);
}

// Why a design whose input passes the trip points never switches.
std::string tooSlow(const CheckInput& in) {
  return std::string(in.opAmp) + "'s " + readableFigure(in.dynamics.gainBandwidth, "Hz") +
         " gain-bandwidth and " + readableFigure(in.dynamics.slewRate / 1e6, "V/") +
         std::string(micro) + "s slew rate are too slow";
}

bool inputPasses(const CheckInput& in, const DesignCheck& check) {
  return check.vth && in.vin / 2 >= *check.vth;
}

void warnAboutOffset(const CheckInput& in, DesignCheck& check) {
  const double shift =
      std::abs(in.circuit->offsetShift(in.dynamics.inputOffset, r1Seen(in), in.r2));
  if (!check.vth || !(shift > check.hysteresis / 10)) return;
  check.warnings.push_back("The " + std::string(in.opAmp) + "'s input offset of " +
                           volts(in.dynamics.inputOffset) + " moves the trip points by " +
                           volts(shift) + ", more than a tenth of the hysteresis of " +
                           volts(check.hysteresis) + ".");
}

void warnAboutSource(const CheckInput& in, DesignCheck& check) {
  if (!in.circuit->sourceInR1 || !check.vth || !(in.r2 > 0)) return;
  const double r1 = r1Seen(in);
  if (!(r1 > 0) || typicalSource / r1 <= check.t / 2) return;
  const double shift = check.vsat * typicalSource / in.r2;
  check.warnings.push_back(
      "R1 of " + readableFigure(r1, ohm) + " is low enough for the source to matter: a " +
      readableFigure(typicalSource, ohm) + " source moves the trip points by " + volts(shift) +
      " (" + readableFigure(shift / *check.vth * 100) + " %).");
}

}  // namespace

void checkSwitching(const CheckInput& in, DesignCheck& check) {
  if (!check.vth) return;
  SwitchingCircuit circuit;
  circuit.circuit = in.circuit;
  circuit.r1 = r1Seen(in);
  circuit.r2 = in.r2;
  circuit.vsat = check.vsat;
  circuit.vth = *check.vth;
  circuit.peak = in.vin / 2;
  circuit.freq = in.freq;
  circuit.dynamics = in.dynamics;
  Switching switching = predictSwitching(circuit);
  if (switching.periods == 0) return;
  switching.outcome = switchingOutcome(switching.up, switching.down, *check.vth, check.t);
  check.switching = switching;

  // Where the input stays within the trip points the check has said so.
  if (inputPasses(in, check) && switching.outcome == Switching::Outcome::never) {
    check.warnings.push_back("The output never switches at " + readableFigure(in.freq, "Hz") +
                             ": the " + tooSlow(in) + ".");
  } else if (switching.outcome == Switching::Outcome::late) {
    check.warnings.push_back("The output switches at " + levels(*switching.up, *switching.down) +
                             ", further from the trip points of +-" + volts(*check.vth) +
                             " than the resistors' " + readableFigure(check.t * 100) +
                             " % tolerance.");
  }
  warnAboutOffset(in, check);
  warnAboutSource(in, check);
}

std::string switchingSummary(const CheckInput& in, const DesignCheck& check) {
  if (!check.switching) return {};
  const Switching& s = *check.switching;
  if (s.outcome == Switching::Outcome::never) {
    if (!inputPasses(in, check)) return "Never switches: the input stays within the trip points.";
    return "Never switches at " + readableFigure(in.freq, "Hz") + ": the " + tooSlow(in) + ".";
  }
  const std::string late = delays(*s.up, *s.down);
  return std::string(s.outcome == Switching::Outcome::late ? "Switches late at " : "Switches at ") +
         levels(*s.up, *s.down) + (late.empty() ? "" : ", " + late) + ".";
}

}  // namespace kelvoran
