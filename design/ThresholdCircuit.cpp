// The inverting and noninverting triggers with a reference: where a set of
// resistors switches, what it draws, and the resistances for two thresholds.
#include "design/ThresholdCircuit.h"

#include <cmath>

#include "design/ReadableFigure.h"

namespace kelvoran {

namespace {

double conductance(std::optional<double> r) {
  return r && *r > 0 ? 1 / *r : 0;
}

// The voltage R2 returns to in the inverting trigger.
double r2Return(const Wiring& wiring, const Supplies& supplies) {
  return wiring.reference ? supplies.vee : 0;
}

// The inverting trigger's + node as a weighted mean: the output through R1,
// R2's return and, where there is one, the positive rail through R3.
struct PlusNode {
  double g1, g, rest;  // R1's conductance, the sum of all, the rails' part of the numerator
};
PlusNode plusNodeOf(const Wiring& wiring, const Supplies& supplies, const ResistorSet& set) {
  const double g1 = conductance(set.r1), g2 = conductance(set.r2), g3 = conductance(set.r3);
  return {g1, g1 + g2 + g3, r2Return(wiring, supplies) * g2 + supplies.vcc * g3};
}

std::string volts(double value) {
  return readableFigureUtf8(value, "V");
}

// Within a billionth of the supply two levels are the same.
bool same(double a, double b, const Supplies& supplies) {
  return std::abs(a - b) <= 1e-9 * (supplies.vcc - supplies.vee);
}

}  // namespace

double referenceOf(const Wiring& wiring, const Supplies& supplies, const ResistorSet& set) {
  if (!wiring.reference) return 0;
  if (wiring.inverts) {
    const double g2 = conductance(set.r2), g3 = conductance(set.r3);
    return g2 + g3 > 0 ? (supplies.vee * g2 + supplies.vcc * g3) / (g2 + g3) : 0;
  }
  const double r3 = set.r3.value_or(0), r4 = set.r4.value_or(0);
  return r3 + r4 > 0 ? (supplies.vcc * r4 + supplies.vee * r3) / (r3 + r4) : 0;
}

NodeEquation nodeEquationOf(const Wiring& wiring, const Supplies& supplies,
                            const ResistorSet& set) {
  if (wiring.inverts) {
    const PlusNode node = plusNodeOf(wiring, supplies, set);
    if (node.g == 0) return {-1, 0, 0};
    return {-1, node.g1 / node.g, node.rest / node.g};
  }
  const double sum = set.r1 + set.r2;
  if (sum == 0) return {0, 0, -referenceOf(wiring, supplies, set)};
  return {set.r2 / sum, set.r1 / sum, -referenceOf(wiring, supplies, set)};
}

OpAmpNodes nodesOf(const Wiring& wiring, const Supplies& supplies, const ResistorSet& set,
                   double rout, double stage, double vin) {
  const double reference = referenceOf(wiring, supplies, set);
  if (wiring.inverts) {
    // The stage, rout and R1 in series into the Thevenin source of R2 and
    // R3 (R2 alone to ground without a reference).
    const double g2 = conductance(set.r2), g3 = conductance(set.r3);
    const double rest = g2 + g3 > 0 ? 1 / (g2 + g3) : 0;
    const double loop = rout + set.r1 + rest;
    if (!(loop > 0)) return {reference - vin, reference};
    const double plus = reference + (stage - reference) * rest / loop;
    return {plus - vin, reference + (stage - reference) * (set.r1 + rest) / loop};
  }
  // The + node divides between the input through R1 and the stage through
  // rout and R2; the - input sits at the reference.
  const double sum = set.r1 + set.r2 + rout;
  if (!(sum > 0)) return {vin - reference, stage};
  const double plus = (vin * (set.r2 + rout) + stage * set.r1) / sum;
  return {plus - reference, stage - rout * (stage - plus) / (set.r2 + rout)};
}

Thresholds thresholdsOf(const Wiring& wiring, const Supplies& supplies, const OutputLevels& levels,
                        const ResistorSet& set) {
  // Each threshold is the input where the node equation is 0 with the
  // output at the level it holds before it switches.
  const NodeEquation node = nodeEquationOf(wiring, supplies, set);
  if (node.a == 0) return {};
  const auto crossing = [&](double vout) { return -(node.b * vout + node.c) / node.a; };
  return wiring.inverts ? Thresholds{crossing(levels.voh), crossing(levels.vol)}
                        : Thresholds{crossing(levels.vol), crossing(levels.voh)};
}

SetCurrents currentsOf(const Wiring& wiring, const Supplies& supplies, const OutputLevels& levels,
                       const Thresholds& asked, const ResistorSet& set) {
  SetCurrents currents;
  if (wiring.inverts) {
    const double g2 = conductance(set.r2), g3 = conductance(set.r3);
    const double thevenin = g2 + g3 > 0 ? 1 / (g2 + g3) : 0;
    const double across = set.r1 + thevenin;
    currents.feedback = across > 0 ? (levels.voh - levels.vol) / 2 / across : 0;
  } else {
    currents.feedback = set.r1 > 0 ? (asked.high - asked.low) / 2 / set.r1 : 0;
    const double r3 = set.r3.value_or(0), r4 = set.r4.value_or(0);
    if (wiring.reference && r3 + r4 > 0)
      currents.reference = (supplies.vcc - supplies.vee) / (r3 + r4);
  }
  return currents;
}

std::variant<SizedCircuit, std::string> sizeThresholdCircuit(bool inverts, const Supplies& supplies,
                                                             const OutputLevels& levels,
                                                             const Thresholds& asked) {
  const double current = thresholdDesignCurrent;
  const double hysteresis = asked.high - asked.low, swing = levels.voh - levels.vol;
  if (!(hysteresis > 0)) {
    return "the rising threshold " + volts(asked.high) + " must lie above the falling one " +
           volts(asked.low);
  }
  if (!(hysteresis < swing)) {
    return "the hysteresis of " + volts(hysteresis) +
           " is not narrower than the output's swing of " + volts(swing) + " (" +
           volts(levels.vol) + " to " + volts(levels.voh) + ")";
  }
  const bool dual = supplies.vee < 0;
  SizedCircuit sized;
  sized.wiring.inverts = inverts;
  ResistorSet& t = sized.targets;
  double reference = 0;
  if (inverts) {
    // The + node moves by k of the output's swing: k from the hysteresis,
    // then the Thevenin voltage of R2 and R3 that puts the falling threshold
    // in place.
    const double k = hysteresis / swing;
    reference = (asked.low - levels.vol * k) / (1 - k);
    const double across = swing / 2 / current;  // R1 plus the Thevenin resistance
    t.r1 = (1 - k) * across;
    const double thevenin = k * across;
    sized.wiring.reference = !(same(reference, 0, supplies) && (dual || supplies.vee == 0));
    if (sized.wiring.reference) {
      if (!(reference > supplies.vee) || !(reference < supplies.vcc) ||
          same(reference, supplies.vee, supplies) || same(reference, supplies.vcc, supplies)) {
        return "the reference these thresholds need, " + volts(reference) +
               ", lies outside the rails " + volts(supplies.vee) + " and " + volts(supplies.vcc);
      }
      const double span = supplies.vcc - supplies.vee;
      t.r2 = thevenin * span / (supplies.vcc - reference);
      t.r3 = thevenin * span / (reference - supplies.vee);
    } else {
      t.r2 = thevenin;
    }
  } else {
    // R1 / R2 from the hysteresis against the swing; the - input where the
    // + node stands as the input reaches the rising threshold.
    const double m = hysteresis / swing;
    reference = (asked.high + levels.vol * m) / (1 + m);
    t.r1 = hysteresis / 2 / current;
    t.r2 = swing / 2 / current;
    sized.wiring.reference = !(dual && same(reference, 0, supplies));
    if (sized.wiring.reference) {
      if (!(reference > supplies.vee) || !(reference < supplies.vcc) ||
          same(reference, supplies.vee, supplies) || same(reference, supplies.vcc, supplies)) {
        return "the reference these thresholds need, " + volts(reference) +
               ", lies outside the rails " + volts(supplies.vee) + " and " + volts(supplies.vcc);
      }
      t.r3 = (supplies.vcc - reference) / current;
      t.r4 = (reference - supplies.vee) / current;
    }
  }
  sized.reference = sized.wiring.reference ? reference : 0;
  return sized;
}

}  // namespace kelvoran
