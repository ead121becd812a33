// The designed trigger as a SPICE deck for ngspice: the circuit as the
// schematic draws it, a behavioural model of the op-amp, the transient and
// the trip-point measurements.
#include "batch/SpiceNetlist.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <numbers>
#include <sstream>

#include "design/ValueFiles.h"
#include "model/OpAmpProfile.h"

namespace kelvoran {

namespace {

// Steps per period: where the trip point is small against the input's peak
// the input crosses it faster, and more steps are taken, within these
// bounds (found by halving the step until the trip points stood still).
constexpr double fewestSteps = 20000, mostSteps = 40000;

// A single as the shortest decimal that reads back as it, as it is stored.
std::string exact(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// A worked-out figure to six significant digits.
std::string figure(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// The subcircuit's name: the part number without what SPICE names avoid.
std::string modelName(const std::string& ic1) {
  std::string name;
  for (char c : ic1) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += static_cast<char>(std::tolower(c));
  }
  return name;
}

// The case the part's dynamics describe.
std::string profileCase(const std::string& ic1) {
  const OpAmpProfile* profile = findOpAmp(ic1);
  return profile ? std::string(profile->dynamicsCase) : "as given";
}

}  // namespace

SpiceOpAmp spiceOpAmp(const BatchResult& result) {
  const OpAmpDynamics& dynamics = result.input.dynamics;
  SpiceOpAmp opAmp;
  opAmp.vsat = result.check.vsat;
  opAmp.gain = dynamics.openLoopGain;
  opAmp.pole = dynamics.openLoopGain > 0 ? dynamics.gainBandwidth / dynamics.openLoopGain : 0;
  opAmp.slewRate = dynamics.slewRate;
  opAmp.rout = dynamics.outputResistance;
  opAmp.offset = dynamics.inputOffset;
  return opAmp;
}

SpiceTransient spiceTransient(const BatchResult& result) {
  SpiceTransient transient;
  transient.period = 1.0 / result.record.freq;
  // One period more than the check needed to settle, and never fewer than
  // two: the first takes the output from its initial state into switching.
  const int settled = result.check.switching ? result.check.switching->periods : 1;
  transient.periods = std::max(2, settled + 1);
  transient.stop = transient.periods * transient.period;
  const double peak = result.input.vin / 2;
  const double vth = result.check.trip ? result.check.trip->vth : 0;
  double steps = fewestSteps;
  if (vth > 0) steps = 2 * std::numbers::pi * 500 * peak / vth;
  steps = std::clamp(steps, fewestSteps, mostSteps);
  transient.maxStep = transient.period / steps;
  return transient;
}

std::string spiceNetlist(const BatchResult& result) {
  const DesignRecord& r = result.record;
  const bool inverting = result.input.circuit->inverts;
  const SpiceOpAmp opAmp = spiceOpAmp(result);
  const SpiceTransient transient = spiceTransient(result);
  const std::string model = modelName(r.ic1);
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
  const double source = result.input.circuit->sourceInR1 ? result.input.sourceOhms : 0;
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
  if (inverting) {
    deck << "* R1 from the output to the + input (pin 3), R2 from there to ground; the\n"
         << "* input drives the - input (pin 2).\n"
         << "R1 vout plus " << exact(r.r1) << "\n"
         << "R2 plus 0 " << exact(r.r2) << "\n"
         << "XIC1 plus vin vout vcc vee " << model << "\n\n";
  } else {
    deck << "* R1 from the input to the + input (pin 3), R2 from the output back to it;\n"
         << "* the - input (pin 2) is grounded.\n"
         << "R1 " << driven << " plus " << exact(r.r1) << "\n"
         << "R2 vout plus " << exact(r.r2) << "\n"
         << "XIC1 plus 0 vout vcc vee " << model << "\n\n";
  }

  deck << "* " << r.ic1 << ": + input, - input, output, supplies; the figures describe it\n"
       << "* " << profileCase(r.ic1) << ".\n"
       << "* vsat: the design check's saturation, vout / 2. gain, pole (the dominant\n"
       << "* pole, the gain-bandwidth over the gain, Hz), slew (V/s), rout (ohms) and vos\n"
       << "* (the input offset, V): the part's typical figures, or the ones given on the\n"
       << "* command line. The input bias current is left out.\n"
       << ".subckt " << model << " plus minus out vcc vee\n"
       << ".param vsat=" << figure(opAmp.vsat) << " gain=" << figure(opAmp.gain)
       << " pole=" << figure(opAmp.pole) << " slew=" << figure(opAmp.slewRate)
       << " rout=" << figure(opAmp.rout) << " vos=" << figure(opAmp.offset) << "\n"
       << "* The differential input, with the offset.\n"
       << "Bdiff diff 0 V = v(plus) - v(minus) + vos\n"
       << "* The stage, a current into 1 F: it moves towards gain x v(diff) at the\n"
       << "* dominant pole, never faster than the slew rate, and a stiff clamp holds it\n"
       << "* within +-vsat.\n"
       << "Bstage 0 stage I = slew * tanh(6.283185307179586 * pole * (gain * v(diff) - v(stage)) / "
          "slew)"
       << " - slew * 1e4 / vsat * (max(v(stage) - vsat, 0) + min(v(stage) + vsat, 0))\n"
       << "Cstage stage 0 1\n"
       << "Eout drive 0 stage 0 1\n"
       << "Rout drive out {rout}\n"
       << ".ends " << model << "\n\n";

  // While the input rises the inverting trigger's output falls through zero;
  // the noninverting one's rises.
  const char* up = inverting ? "FALL" : "RISE";
  const char* down = inverting ? "RISE" : "FALL";
  const std::string last = " FROM=" + figure((transient.periods - 1) * transient.period);
  deck << "* " << transient.periods
       << " periods: the first takes the output from rest into its switching, the\n"
       << "* last is measured once it repeats. The step is fine enough that halving it\n"
       << "* moves the trip points by less than 0.1 %.\n"
       << "* The output starts saturated as though the input came from below -vth (at rest\n"
       << "* either state holds; left to itself the simulation would balance the output\n"
       << "* where both inputs are equal, which no real trigger keeps).\n"
       << ".ic v(xic1.stage)=" << (inverting ? "" : "-") << figure(opAmp.vsat) << "\n"
       << ".options reltol=1e-5 method=gear\n"
       << ".tran " << figure(transient.maxStep) << " " << figure(transient.stop) << " 0 "
       << figure(transient.maxStep) << "\n"
       << ".meas tran tripup FIND v(vin) WHEN v(vout)=0 " << up << "=LAST" << last << "\n"
       << ".meas tran tripdown FIND v(vin) WHEN v(vout)=0 " << down << "=LAST" << last << "\n"
       << ".meas tran timeup WHEN v(vout)=0 " << up << "=LAST" << last << "\n"
       << ".meas tran timedown WHEN v(vout)=0 " << down << "=LAST" << last << "\n"
       << ".meas tran decideup FIND v(vin) WHEN v(xic1.diff)=0 " << up << "=LAST" << last << "\n"
       << ".meas tran decidedown FIND v(vin) WHEN v(xic1.diff)=0 " << down << "=LAST" << last
       << "\n"
       << ".meas tran voutmin MIN v(vout)" << last << "\n"
       << ".meas tran voutmax MAX v(vout)" << last << "\n"
       << ".end\n";
  return deck.str();
}

}  // namespace kelvoran
