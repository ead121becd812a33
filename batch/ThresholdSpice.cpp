// The deck of a trigger with a reference, on any two rails, for ngspice.
#include "batch/ThresholdSpice.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace kelvoran {

namespace {

std::string figure(double value) {
  return spiceFigure(value);
}

// The nearer of the thresholds to the input's centre, as a distance: the
// one the input crosses fastest against its size.
double nearestThreshold(const ThresholdResult& r) {
  return std::min(std::abs(r.check.thresholds.high - r.vinMid),
                  std::abs(r.check.thresholds.low - r.vinMid));
}

}  // namespace

SpiceOpAmp thresholdSpiceOpAmp(const ThresholdResult& r) {
  const OutputLevels& levels = r.problem.levels;
  return spiceOpAmpFor(r.part.dynamics, (levels.voh - levels.vol) / 2,
                       (levels.voh + levels.vol) / 2);
}

std::string thresholdNetlist(const ThresholdResult& r) {
  const Wiring& w = r.problem.wiring;
  const OutputLevels& levels = r.problem.levels;
  const ResistorSet& set = r.choice.chosen;
  const SpiceOpAmp opAmp = thresholdSpiceOpAmp(r);
  const int settled = r.check.switching ? r.check.switching->periods : 1;
  const SpiceTransient transient =
      spiceTransientFor(r.freq, r.vin / 2, nearestThreshold(r), settled);
  const std::string model = spiceModelName(r.part.name);
  std::ostringstream deck;
  deck << "* kelvoran-design: " << r.kind->name << " Schmitt trigger with " << r.part.name << "\n"
       << "*   Freq " << figure(r.freq) << " Hz, Vin " << figure(r.vin) << " V pk-pk about "
       << figure(r.vinMid) << " V, rails " << figure(r.supplies.vcc) << " V and "
       << figure(r.supplies.vee) << " V\n"
       << "*   asked to switch at " << figure(r.asked.high) << " V rising, " << figure(r.asked.low)
       << " V falling; the check's thresholds " << figure(r.check.thresholds.high) << " V and "
       << figure(r.check.thresholds.low) << " V\n"
       << "*   output levels " << figure(levels.voh) << " V and " << figure(levels.vol)
       << " V, midpoint " << figure(opAmp.vmid) << " V\n";
  const std::optional<Switching>& switching = r.check.switching;
  if (switching && switching->up && switching->down) {
    deck << "*   its prediction: the output crosses its midpoint at "
         << figure(switching->up->inputLevel) << " V and " << figure(switching->down->inputLevel)
         << " V\n";
  } else if (switching) {
    deck << "*   its prediction: the output never crosses its midpoint\n";
  }
  deck << "* Run with: ngspice -b FILE.cir\n"
       << "* Over the last period it prints tripup and tripdown, the input (V) where the\n"
       << "* output crosses its midpoint while the input rises and while it falls, timeup\n"
       << "* and timedown, when (s), decideup and decidedown, the input where the op-amp's\n"
       << "* differential input crosses zero, and voutmin and voutmax, the output's\n"
       << "* extremes.\n\n";
  deck << "Vcc vcc 0 DC " << figure(r.supplies.vcc) << "\n"
       << "Vee vee 0 DC " << figure(r.supplies.vee) << "\n"
       << "* The input: a sine about its centre, starting there and rising.\n"
       << "Vin vin 0 DC " << figure(r.vinMid) << " SIN(" << figure(r.vinMid) << " "
       << figure(r.vin / 2) << " " << figure(r.freq) << ")\n";
  if (w.inverts) {
    deck << "* The input drives the - input; R1 from the output to the + input.\n"
         << "R1 vout plus " << figure(set.r1) << "\n"
         << "R2 plus " << (w.reference ? "vee" : "0") << " " << figure(set.r2) << "\n";
    if (set.r3) deck << "R3 plus vcc " << figure(*set.r3) << "\n";
    deck << "XIC1 plus vin vout vcc vee " << model << "\n\n";
  } else {
    deck << "* R1 from the input to the + input, R2 from the output back to it.\n"
         << "R1 vin plus " << figure(set.r1) << "\n"
         << "R2 vout plus " << figure(set.r2) << "\n";
    if (w.reference) {
      deck << "R3 vcc minus " << figure(set.r3.value_or(0)) << "\n"
           << "R4 minus vee " << figure(set.r4.value_or(0)) << "\n"
           << "XIC1 plus minus vout vcc vee " << model << "\n\n";
    } else {
      deck << "XIC1 plus 0 vout vcc vee " << model << "\n\n";
    }
  }
  const std::string dynamicsCase =
      r.partFromFile ? "as its part file gives them" : std::string(dynamicsCaseOf(r.part.name));
  deck << spiceSubcircuit(r.part.name, model, dynamicsCase, opAmp) << "\n"
       << spiceRun(w.inverts, opAmp, transient);
  return deck.str();
}

SimulationCheck compareThresholdSimulation(const ThresholdResult& r, Simulation simulation) {
  const Thresholds& at = r.check.thresholds;
  const OutputLevels& levels = r.problem.levels;
  PredictedCircuit circuit;
  circuit.predicted = &r.check.switching;
  circuit.tripUp = at.high;
  circuit.tripDown = at.low;
  circuit.allowedUp = switchingAllowance(at, at.high, r.problem.tolerance);
  circuit.allowedDown = switchingAllowance(at, at.low, r.problem.tolerance);
  circuit.centre = r.vinMid;
  circuit.peak = r.vin / 2;
  circuit.freq = r.freq;
  circuit.midpoint = (levels.voh + levels.vol) / 2;
  circuit.agreement = tripAgreement(circuit.peak, std::min(std::abs(at.high), std::abs(at.low)));
  return compareSwitching(circuit, std::move(simulation));
}

}  // namespace kelvoran
