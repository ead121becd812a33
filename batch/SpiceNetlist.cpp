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

#include "design/TriggerDesign.h"
#include "model/OpAmpProfile.h"
#include "ports/StandardLibrary.h"

namespace kelvoran {

namespace {

// Open-loop gain and output resistance: the program holds neither for its
// parts. The gain is a figure usual for a bipolar op-amp; it moves the
// decision by vsat / gain. The swing tables give the swing the part delivers
// into its load, so the model's own output resistance stays small, lowering
// the swing by rout / (R1 + R2 + rout) only.
constexpr double assumedGain = 100000;
constexpr double assumedRout = 10;

// Steps per period: where the trip point is small against the input's peak
// the input crosses it faster, and more steps are taken, within these
// bounds (found by halving the step until the trip points stood still).
constexpr double fewestSteps = 20000, mostSteps = 40000;

// A single as the shortest decimal that reads back as it, as it is stored.
std::string exact(float value) {
  return shortestTextOf(value);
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

}  // namespace

SpiceOpAmp spiceOpAmp(const BatchResult& result) {
  SpiceOpAmp opAmp;
  opAmp.vsat = result.check.vsat;
  opAmp.gain = assumedGain;
  opAmp.rout = assumedRout;
  if (const OpAmpProfile* profile = findOpAmp(result.record.ic1)) {
    if (const SwingStep* row = swingStepFor(profile->swingTable, result.record.freq)) {
      opAmp.rowBound = row->bound;
      opAmp.rowSwing = row->swing;
    }
  }
  opAmp.slewRate = std::numbers::pi * opAmp.rowBound * opAmp.rowSwing;
  return opAmp;
}

SpiceTransient spiceTransient(const BatchResult& result) {
  SpiceTransient transient;
  transient.period = 1.0 / result.record.freq;
  transient.stop = 2 * transient.period;
  const double peak = result.input.vin / 2;
  const double vth = result.check.vth.value_or(0);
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
  if (result.check.vth) {
    deck << "*   the design check's trip points: +-" << figure(*result.check.vth) << " V\n";
  } else {
    deck << "*   the design check's trip points: none (they have no meaning)\n";
  }
  deck << "* Run with: ngspice -b FILE.cir\n"
       << "* It prints tripup and tripdown, the input (V) where the op-amp's differential\n"
       << "* input crosses zero while the input rises and while it falls, and delayup and\n"
       << "* delaydown, the time (s) from each of these decisions to the output's zero\n"
       << "* crossing; voutmin and voutmax are the output's extremes once settled.\n\n";

  deck << "* The supplies: +Vcc on pin 7 of IC1, -Vee on pin 4.\n"
       << "Vcc vcc 0 DC " << exact(r.vcc) << "\n"
       << "Vee vee 0 DC -" << exact(r.vcc) << "\n"
       << "* The input: a sine of half the input signal pk-pk at the design's frequency.\n"
       << "Vin vin 0 DC 0 SIN(0 " << exact(r.vin / 2) << " " << exact(r.freq) << ")\n";
  if (inverting) {
    deck << "* R1 from the output to the + input (pin 3), R2 from there to ground; the\n"
         << "* input drives the - input (pin 2).\n"
         << "R1 vout plus " << exact(r.r1) << "\n"
         << "R2 plus 0 " << exact(r.r2) << "\n"
         << "XIC1 plus vin vout vcc vee " << model << "\n\n";
  } else {
    deck << "* R1 from the input to the + input (pin 3), R2 from the output back to it;\n"
         << "* the - input (pin 2) is grounded.\n"
         << "R1 vin plus " << exact(r.r1) << "\n"
         << "R2 vout plus " << exact(r.r2) << "\n"
         << "XIC1 plus 0 vout vcc vee " << model << "\n\n";
  }

  deck << "* " << r.ic1 << " at " << exact(r.freq) << " Hz: + input, - input, output, supplies.\n"
       << "* vsat: the design check's saturation, vout / 2.\n"
       << "* gain: a usual figure for a bipolar op-amp (the part's own is not known).\n"
       << "* rout: small, as the swing table's swing is the one delivered into a load.\n"
       << "* slew: pi f Vpp of the swing table's row for this frequency, the full swing of\n"
       << "*   " << exact(static_cast<float>(opAmp.rowSwing)) << " V pk-pk up to "
       << exact(static_cast<float>(opAmp.rowBound)) << " Hz: " << figure(opAmp.slewRate)
       << " V/s.\n"
       << ".subckt " << model << " plus minus out vcc vee\n"
       << ".param vsat=" << figure(opAmp.vsat) << " gain=" << figure(opAmp.gain)
       << " slew=" << figure(opAmp.slewRate) << " rout=" << figure(opAmp.rout) << "\n"
       << "* The differential input, amplified and held within +-vsat.\n"
       << "Ediff diff 0 plus minus 1\n"
       << "Bdrive drive 0 V = vsat * tanh(gain * v(diff) / vsat)\n"
       << "* The output stage follows the drive at no more than the slew rate: a current\n"
       << "* of at most slew into 1 F, its time constant a 20th of a slew to vsat.\n"
       << "Bslew 0 slew I = slew * tanh((v(drive) - v(slew)) * 20 / vsat)\n"
       << "Cslew slew 0 1\n"
       << "Eout stage 0 slew 0 1\n"
       << "Rout stage out {rout}\n"
       << ".ends " << model << "\n\n";

  // While the input rises the inverting trigger's differential input falls
  // through zero and its output falls; the noninverting one's both rise.
  const char* up = inverting ? "FALL" : "RISE";
  const char* down = inverting ? "RISE" : "FALL";
  deck << "* Two periods: the first takes the output from rest into its switching, the\n"
       << "* measurements take the last crossings. The step is fine enough that halving\n"
       << "* it moves the trip points by less than 0.1 %.\n"
       << "* The output starts saturated as though the input came from below -vth (at rest\n"
       << "* either state holds; left to itself the simulation would balance the output\n"
       << "* where both inputs are equal, which no real trigger keeps).\n"
       << ".ic v(xic1.slew)=" << (inverting ? "" : "-") << figure(opAmp.vsat) << "\n"
       << ".options reltol=1e-5\n"
       << ".tran " << figure(transient.maxStep) << " " << figure(transient.stop) << " 0 "
       << figure(transient.maxStep) << "\n"
       << ".meas tran tripup FIND v(vin) WHEN v(xic1.diff)=0 " << up << "=LAST\n"
       << ".meas tran tripdown FIND v(vin) WHEN v(xic1.diff)=0 " << down << "=LAST\n"
       << ".meas tran delayup TRIG v(xic1.diff) VAL=0 " << up << "=LAST TARG v(vout) VAL=0 " << up
       << "=LAST\n"
       << ".meas tran delaydown TRIG v(xic1.diff) VAL=0 " << down << "=LAST TARG v(vout) VAL=0 "
       << down << "=LAST\n"
       << ".meas tran voutmin MIN v(vout) FROM=" << figure(transient.period) << "\n"
       << ".meas tran voutmax MAX v(vout) FROM=" << figure(transient.period) << "\n"
       << ".end\n";
  return deck.str();
}

}  // namespace kelvoran
