// The designed trigger as a SPICE deck for ngspice: the circuit as the
// schematic draws it, a behavioural model of the op-amp, the transient and
// the trip-point measurements.
#include "batch/SpiceNetlist.h"

#include <charconv>
#include <sstream>

#include "design/ValueFiles.h"
#include "model/OpAmpProfile.h"
#include "ports/StandardLibrary.h"

namespace kelvoran {

namespace {

// A single as the shortest decimal that reads back as it, as it is stored.
std::string exact(float value) {
  return shortestTextOf(value);
}

std::string figure(double value) {
  return spiceFigure(value);
}

// A node of the circuit as the deck names it; the input is the node the
// signal drives the circuit from.
std::string nodeName(CircuitNode node, const std::string& input) {
  switch (node) {
    case CircuitNode::input:
      return input;
    case CircuitNode::output:
      return "vout";
    case CircuitNode::plusInput:
      return "plus";
    case CircuitNode::ground:
      break;
  }
  return "0";
}

// The comment lines of a note, each after "* ".
std::string commented(std::string_view note) {
  std::string lines;
  std::size_t start = 0;
  for (std::size_t end; (end = note.find('\n', start)) != std::string_view::npos; start = end + 1) {
    lines += "* " + std::string(note.substr(start, end - start)) + "\n";
  }
  return lines + "* " + std::string(note.substr(start)) + "\n";
}

}  // namespace

SpiceOpAmp spiceOpAmp(const BatchResult& result) {
  return spiceOpAmpFor(result.input.dynamics, result.check.vsat, 0);
}

SpiceTransient spiceTransient(const BatchResult& result) {
  const int settled = result.check.switching ? result.check.switching->periods : 1;
  return spiceTransientFor(result.record.freq, result.input.vin / 2,
                           result.check.trip ? result.check.trip->vth : 0, settled);
}

std::string spiceNetlist(const BatchResult& result) {
  const DesignRecord& r = result.record;
  const SpiceOpAmp opAmp = spiceOpAmp(result);
  const SpiceTransient transient = spiceTransient(result);
  const std::string model = spiceModelName(r.ic1);
  std::ostringstream deck;

  deck << "* kelvoran-design: " << result.kind->name << " Schmitt trigger with " << r.ic1 << "\n"
       << "*   Freq " << exact(r.freq) << " Hz, Vin " << exact(r.vin) << " V pk-pk, Vcc/ee +-"
       << exact(r.vcc) << " V, Trig " << exact(r.trig) << " V, tolerance " << exact(r.tolerance)
       << " %\n"
       << "*   R1 " << exact(r.r1) << " ohms, R2 " << exact(r.r2) << " ohms from "
       << valueFileFor(r.tolerance) << "\n"
       << "*   output swing " << exact(r.vout) << " V pk-pk (the part's limit "
       << exact(r.swingLimit) << " V pk-pk at this frequency)\n";
  if (result.check.trip) {
    deck << "*   the design check's trip points: +-" << figure(result.check.trip->vth) << " V\n";
    const std::optional<Switching>& switching = result.check.switching;
    if (switching && switching->up && switching->down) {
      deck << "*   its prediction: the output crosses zero at " << figure(switching->up->inputLevel)
           << " V and " << figure(switching->down->inputLevel) << " V\n";
    } else if (switching) {
      deck << "*   its prediction: the output never crosses zero\n";
    }
  } else {
    deck << "*   the design check's trip points: none (they have no meaning)\n";
  }
  const double source = sourceInR1(*result.input.circuit) ? result.input.sourceOhms : 0;
  deck << "* Run with: ngspice -b FILE.cir\n"
       << "* Over the last period it prints tripup and tripdown, the input (V) where the\n"
       << "* output crosses zero while the input rises and while it falls, timeup and\n"
       << "* timedown, when (s), decideup and decidedown, the input where the op-amp's\n"
       << "* differential input crosses zero, and voutmin and voutmax, the output's\n"
       << "* extremes.\n\n";

  deck << "* The supplies: +Vcc on pin 7 of IC1, -Vee on pin 4.\n"
       << "Vcc vcc 0 DC " << exact(r.vcc) << "\n"
       << "Vee vee 0 DC -" << exact(r.vcc) << "\n"
       << "* The input: a sine of half the input signal pk-pk at the design's frequency.\n"
       << "Vin vin 0 DC 0 SIN(0 " << exact(r.vin / 2) << " " << exact(r.freq) << ")\n";
  const std::string driven = source > 0 ? "source" : "vin";
  if (source > 0) {
    deck << "* The source's own resistance, in series with R1.\n"
         << "Rsource vin source " << figure(source) << "\n";
  }
  const TriggerCircuit& circuit = *result.input.circuit;
  const auto node = [&](CircuitNode at) { return nodeName(at, driven); };
  deck << commented(circuit.wiringNote) << "R1 " << node(circuit.r1Place.from) << " "
       << node(circuit.r1Place.to) << " " << exact(r.r1) << "\n"
       << "R2 " << node(circuit.r2Place.from) << " " << node(circuit.r2Place.to) << " "
       << exact(r.r2) << "\n"
       << "XIC1 " << node(CircuitNode::plusInput) << " " << node(circuit.minusInput)
       << " vout vcc vee " << model << "\n\n";

  deck << spiceSubcircuit(r.ic1, model, std::string(dynamicsCaseOf(r.ic1)), opAmp) << "\n"
       << spiceRun(result.input.circuit->inverts, opAmp, transient);
  return deck.str();
}

}  // namespace kelvoran
