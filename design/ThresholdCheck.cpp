// The check of a trigger with a reference, from its chosen values.
#include "design/ThresholdCheck.h"

#include <algorithm>
#include <cmath>

#include "design/ReadableFigure.h"
#include "design/SwitchingCheck.h"
#include "screen/Cp437.h"

namespace kelvoran {

namespace {

std::string volts(double value) {
  return readableFigureUtf8(value, "V");
}

std::string ohms(double value) {
  return readableFigureUtf8(value, ohm);
}

std::string setText(const ResistorSet& set) {
  std::string text = "R1 " + ohms(set.r1) + ", R2 " + ohms(set.r2);
  if (set.r3) text += ", R3 " + ohms(*set.r3);
  if (set.r4) text += ", R4 " + ohms(*set.r4);
  return text;
}

std::optional<double> percent(double error, double asked) {
  if (asked == 0) return std::nullopt;
  return error / std::abs(asked) * 100;
}

// Each threshold's least and greatest over every corner: each resistor at
// either end of its tolerance.
void spreadOver(const ThresholdProblem& p, const ResistorSet& set, ThresholdCheck& check) {
  check.spreadHigh = {check.thresholds.high, check.thresholds.high};
  check.spreadLow = {check.thresholds.low, check.thresholds.low};
  const int count = 2 + (set.r3 ? 1 : 0) + (set.r4 ? 1 : 0);
  for (int corner = 0; corner < (1 << count); ++corner) {
    const auto factor = [&](int bit) {
      return corner & (1 << bit) ? 1 + p.tolerance : 1 - p.tolerance;
    };
    ResistorSet moved = set;
    moved.r1 *= factor(0);
    moved.r2 *= factor(1);
    int bit = 2;
    if (moved.r3) *moved.r3 *= factor(bit++);
    if (moved.r4) *moved.r4 *= factor(bit++);
    const Thresholds got = thresholdsOf(p.wiring, p.supplies, p.levels, moved);
    check.spreadHigh.low = std::min(check.spreadHigh.low, got.high);
    check.spreadHigh.high = std::max(check.spreadHigh.high, got.high);
    check.spreadLow.low = std::min(check.spreadLow.low, got.low);
    check.spreadLow.high = std::max(check.spreadLow.high, got.low);
  }
}

bool inputPasses(const InputWave& input, const Thresholds& thresholds) {
  return input.vinMid + input.vin / 2 >= thresholds.high &&
         input.vinMid - input.vin / 2 <= thresholds.low;
}

void warnAboutInput(const InputWave& input, const ThresholdCheck& check,
                    std::vector<std::string>& warnings) {
  const double top = input.vinMid + input.vin / 2, bottom = input.vinMid - input.vin / 2;
  if (top < check.thresholds.high) {
    warnings.push_back("The input's top of " + volts(top) +
                       " does not reach the rising threshold of " + volts(check.thresholds.high) +
                       ": the output never switches.");
  } else if (top < check.spreadHigh.high) {
    warnings.push_back("Within the tolerance the rising threshold can rise to " +
                       volts(check.spreadHigh.high) + ", above the input's top of " + volts(top) +
                       ": the output may never switch.");
  }
  if (bottom > check.thresholds.low) {
    warnings.push_back("The input's bottom of " + volts(bottom) +
                       " does not reach the falling threshold of " + volts(check.thresholds.low) +
                       ": the output never switches back.");
  } else if (bottom > check.spreadLow.low) {
    warnings.push_back("Within the tolerance the falling threshold can fall to " +
                       volts(check.spreadLow.low) + ", below the input's bottom of " +
                       volts(bottom) + ": the output may never switch back.");
  }
}

// The prediction and its warnings: an output that never switches although
// the input passes both thresholds, one that switches further from them
// than the tolerance, an input offset that moves them by more than a tenth
// of the hysteresis.
void checkSwitching(const ThresholdProblem& p, const ResistorSet& set, const InputWave& input,
                    const PartProfile& part, ThresholdCheck& check) {
  const Thresholds& at = check.thresholds;
  const bool passes = inputPasses(input, at);
  const Switching switching =
      predictSwitchingOutcome(thresholdSwitchingCircuit(p, set, input, part.dynamics),
                              switchingAllowance(at, at.high, p.tolerance),
                              switchingAllowance(at, at.low, p.tolerance), passes);
  if (switching.periods == 0) return;
  check.switching = switching;
  if (passes && switching.outcome == Switching::Outcome::never) {
    check.warnings.push_back(
        cp437ToUtf8(neverSwitchesWarning(part.name, part.dynamics, input.freq, switching)));
  } else if (switching.outcome == Switching::Outcome::late) {
    check.warnings.push_back("The output switches at " + volts(switching.up->inputLevel) +
                             " rising and " + volts(switching.down->inputLevel) +
                             " falling, further from the thresholds of " + volts(at.high) +
                             " and " + volts(at.low) + " than the resistors' " +
                             readableFigureUtf8(p.tolerance * 100) + " % tolerance.");
  }
  const TriggerCircuit& circuit = p.wiring.inverts ? invertingCircuit : noninvertingCircuit;
  const double shift = std::abs(circuit.offsetShift(part.dynamics.inputOffset, set.r1, set.r2));
  if (auto warning = offsetWarning(part.name, part.dynamics.inputOffset, shift, at.high - at.low)) {
    check.warnings.push_back(cp437ToUtf8(*warning));
  }
}

}  // namespace

SwitchingCircuit thresholdSwitchingCircuit(const ThresholdProblem& p, const ResistorSet& set,
                                           const InputWave& input, const OpAmpDynamics& dynamics) {
  const Thresholds at = thresholdsOf(p.wiring, p.supplies, p.levels, set);
  SwitchingCircuit circuit;
  circuit.nodes = [wiring = p.wiring, supplies = p.supplies, set, rout = dynamics.outputResistance](
                      double stage, double vin) {
    return nodesOf(wiring, supplies, set, rout, stage, vin);
  };
  circuit.inverts = p.wiring.inverts;
  circuit.voh = p.levels.voh;
  circuit.vol = p.levels.vol;
  circuit.tripUp = at.high;
  circuit.tripDown = at.low;
  circuit.centre = input.vinMid;
  circuit.peak = input.vin / 2;
  circuit.freq = input.freq;
  circuit.dynamics = dynamics;
  return circuit;
}

double switchingAllowance(const Thresholds& thresholds, double threshold, double t) {
  return t * thresholdScale(thresholds, threshold);
}

ThresholdCheck checkThresholds(const ThresholdProblem& p, const ChosenSet& choice,
                               const InputWave& input, const PartProfile& part) {
  ThresholdCheck check;
  const ResistorSet& set = choice.chosen;
  check.thresholds = thresholdsOf(p.wiring, p.supplies, p.levels, set);
  check.error = {check.thresholds.high - p.asked.high, check.thresholds.low - p.asked.low};
  check.errorHighPercent = percent(check.error.high, p.asked.high);
  check.errorLowPercent = percent(check.error.low, p.asked.low);
  check.currents = currentsOf(p.wiring, p.supplies, p.levels, p.asked, set);
  check.reference = referenceOf(p.wiring, p.supplies, set);
  check.nearestThresholds = thresholdsOf(p.wiring, p.supplies, p.levels, choice.nearest);
  spreadOver(p, set, check);

  if (choice.bestUsed) {
    check.notes.push_back("The nearest values " + setText(choice.nearest) + " switch at " +
                          volts(check.nearestThresholds.high) + " and " +
                          volts(check.nearestThresholds.low) + ": the best set is used.");
  }
  if (!withinTolerance(p, set)) {
    check.warnings.push_back(
        "The thresholds " + volts(check.thresholds.high) + " and " + volts(check.thresholds.low) +
        " miss what was asked by more than the tolerance of " +
        readableFigureUtf8(p.tolerance * 100) + " %: no set of the value file does better.");
  }
  warnAboutInput(input, check, check.warnings);
  checkSwitching(p, set, input, part, check);
  return check;
}

}  // namespace kelvoran
