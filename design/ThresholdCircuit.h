// The triggers kelvoran-design builds from two thresholds on any two rails:
// the inverting one with R3 to the positive rail beside R2, the noninverting
// one with its - input at a reference divider R3/R4. Where the thresholds
// sit symmetric about ground on a dual supply neither is needed, and the
// circuit is the form's own. Pure arithmetic, in ohms and volts.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "design/PartProfile.h"
#include "design/TriggerCircuit.h"

namespace kelvoran {

struct Supplies {
  double vcc = 0, vee = 0;  // the rails; vee 0 is a single supply
};

// The input levels where the output switches: while the input rises, and
// while it falls.
struct Thresholds {
  double high = 0, low = 0;
};

// A design's resistors, ohms; r3 and r4 none where the circuit has none.
struct ResistorSet {
  double r1 = 0, r2 = 0;
  std::optional<double> r3, r4;
};

// How a trigger is wired. With a reference, the inverting trigger's R2
// returns to the negative rail and R3 runs to the positive rail; without
// one, R2 returns to ground. The noninverting trigger's - input sits at
// R3 (from the positive rail) over R4 (to the negative rail), or at ground.
struct Wiring {
  bool inverts = true;
  bool reference = false;
};

// The op-amp's input difference v(+) - v(-) = a vin + b vout + c: the
// circuit's node equation, what a prediction of its switching starts from.
struct NodeEquation {
  double a = 0, b = 0, c = 0;
};

// The divider current the resistors are sized for, A.
constexpr double thresholdDesignCurrent = 40e-6;

// The reference a set gives, V: the inverting trigger's Thevenin voltage of
// R2 and R3, the noninverting trigger's - input; 0 without a reference.
double referenceOf(const Wiring& wiring, const Supplies& supplies, const ResistorSet& set);

NodeEquation nodeEquationOf(const Wiring& wiring, const Supplies& supplies, const ResistorSet& set);

// The op-amp's differential input (+ less -, without its offset) and the
// output, from its stage behind the output resistance rout and the input
// vin: the stage drives R1 (inverting) or R2 (noninverting) into the +
// node, against the rest of the network.
OpAmpNodes nodesOf(const Wiring& wiring, const Supplies& supplies, const ResistorSet& set,
                   double rout, double stage, double vin);

// Where a set switches with the output at its two levels.
Thresholds thresholdsOf(const Wiring& wiring, const Supplies& supplies, const OutputLevels& levels,
                        const ResistorSet& set);

// The currents a set draws, A: the feedback's (inverting: half the output's
// swing across R1 and the Thevenin resistance of R2 and R3; noninverting:
// half the asked hysteresis across R1) and the reference divider's (the
// noninverting trigger's R3 and R4 across the rails; 0 otherwise).
struct SetCurrents {
  double feedback = 0, reference = 0;
};
SetCurrents currentsOf(const Wiring& wiring, const Supplies& supplies, const OutputLevels& levels,
                       const Thresholds& asked, const ResistorSet& set);

// The wiring and the exact resistances for two thresholds, each sized for
// the design current; or the reason the part cannot do it.
struct SizedCircuit {
  Wiring wiring;
  ResistorSet targets;
  double reference = 0;  // the reference the targets give, V
};
std::variant<SizedCircuit, std::string> sizeThresholdCircuit(bool inverts, const Supplies& supplies,
                                                             const OutputLevels& levels,
                                                             const Thresholds& asked);

}  // namespace kelvoran
