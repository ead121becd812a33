// The op-amp's behavioural subcircuit, the transient and the measurements
// that every deck of kelvoran-design ends with.
#include "batch/SpiceMacroModel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <numbers>
#include <sstream>

namespace kelvoran {

namespace {

// Steps per period: where the trip point is small against the input's peak
// the input crosses it faster, and more steps are taken, within these
// bounds (found by halving the step until the trip points stood still).
constexpr double fewestSteps = 20000, mostSteps = 40000;

}  // namespace

SpiceOpAmp spiceOpAmpFor(const OpAmpDynamics& dynamics, double vsat, double vmid) {
  SpiceOpAmp opAmp;
  opAmp.vsat = vsat;
  opAmp.vmid = vmid;
  opAmp.gain = dynamics.openLoopGain;
  opAmp.pole = dynamics.openLoopGain > 0 ? dynamics.gainBandwidth / dynamics.openLoopGain : 0;
  opAmp.slewRate = dynamics.slewRate;
  opAmp.rout = dynamics.outputResistance;
  opAmp.offset = dynamics.inputOffset;
  return opAmp;
}

std::string spiceFigure(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

std::string spiceModelName(const std::string& part) {
  std::string name;
  for (char c : part) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += static_cast<char>(std::tolower(c));
  }
  return name.empty() ? "part" : name;
}

SpiceTransient spiceTransientFor(double freq, double peak, double vth, int settled) {
  SpiceTransient transient;
  transient.period = 1.0 / freq;
  // The first period takes the output from its initial state into switching.
  transient.periods = std::max(2, settled + 1);
  transient.stop = transient.periods * transient.period;
  double steps = fewestSteps;
  if (vth > 0) steps = 2 * std::numbers::pi * 500 * peak / vth;
  steps = std::clamp(steps, fewestSteps, mostSteps);
  transient.maxStep = transient.period / steps;
  return transient;
}

std::string spiceSubcircuit(const std::string& part, const std::string& name,
                            const std::string& dynamicsCase, const SpiceOpAmp& opAmp) {
  const bool centred = opAmp.vmid == 0;
  const std::string f = spiceFigure(opAmp.vmid);
  std::ostringstream model;
  model << "* " << part << ": + input, - input, output, supplies; the figures describe it\n"
        << "* " << dynamicsCase << ".\n";
  if (centred) {
    model << "* vsat: the design check's saturation, vout / 2. gain, pole (the dominant\n";
  } else {
    model << "* vmid +- vsat: the output's two levels. gain, pole (the dominant\n";
  }
  model
      << "* pole, the gain-bandwidth over the gain, Hz), slew (V/s), rout (ohms) and vos\n"
      << "* (the input offset, V): the part's typical figures, or the ones given on the\n"
      << "* command line. The input bias current is left out.\n"
      << ".subckt " << name << " plus minus out vcc vee\n"
      << ".param vsat=" << spiceFigure(opAmp.vsat) << " gain=" << spiceFigure(opAmp.gain)
      << " pole=" << spiceFigure(opAmp.pole) << " slew=" << spiceFigure(opAmp.slewRate)
      << " rout=" << spiceFigure(opAmp.rout) << " vos=" << spiceFigure(opAmp.offset)
      << (centred ? "" : " vmid=" + f) << "\n"
      << "* The differential input, with the offset.\n"
      << "Bdiff diff 0 V = v(plus) - v(minus) + vos\n"
      << "* The stage, a current into 1 F: it moves towards gain x v(diff) at the\n"
      << "* dominant pole, never faster than the slew rate, and a stiff clamp holds it\n"
      << "* within +-vsat" << (centred ? "" : " of vmid") << ".\n"
      << "Bstage 0 stage I = slew * tanh(6.283185307179586 * pole * (gain * v(diff) - v(stage)) / "
         "slew)"
      << " - slew * 1e4 / vsat * (max(v(stage) - vsat, 0) + min(v(stage) + vsat, 0))\n"
      << "Cstage stage 0 1\n";
  if (centred) {
    model << "Eout drive 0 stage 0 1\n";
  } else {
    model << "Vmid mid 0 DC {vmid}\n"
          << "Eout drive mid stage 0 1\n";
  }
  model << "Rout drive out {rout}\n"
        << ".ends " << name << "\n";
  return model.str();
}

std::string spiceRun(bool inverting, const SpiceOpAmp& opAmp, const SpiceTransient& transient) {
  // While the input rises the inverting trigger's output falls through its
  // midpoint; the noninverting one's rises.
  const char* up = inverting ? "FALL" : "RISE";
  const char* down = inverting ? "RISE" : "FALL";
  const std::string last = " FROM=" + spiceFigure((transient.periods - 1) * transient.period);
  const std::string level = spiceFigure(opAmp.vmid);
  std::ostringstream run;
  run << "* " << transient.periods
      << " periods: the first takes the output from rest into its switching, the\n"
      << "* last is measured once it repeats. The step is fine enough that halving it\n"
      << "* moves the trip points by less than 0.1 %.\n"
      << "* The output starts saturated as though the input came from below -vth (at rest\n"
      << "* either state holds; left to itself the simulation would balance the output\n"
      << "* where both inputs are equal, which no real trigger keeps).\n"
      << ".ic v(xic1.stage)=" << (inverting ? "" : "-") << spiceFigure(opAmp.vsat) << "\n"
      << ".options reltol=1e-5 method=gear\n"
      << ".tran " << spiceFigure(transient.maxStep) << " " << spiceFigure(transient.stop) << " 0 "
      << spiceFigure(transient.maxStep) << "\n"
      << ".meas tran tripup FIND v(vin) WHEN v(vout)=" << level << " " << up << "=LAST" << last
      << "\n"
      << ".meas tran tripdown FIND v(vin) WHEN v(vout)=" << level << " " << down << "=LAST" << last
      << "\n"
      << ".meas tran timeup WHEN v(vout)=" << level << " " << up << "=LAST" << last << "\n"
      << ".meas tran timedown WHEN v(vout)=" << level << " " << down << "=LAST" << last << "\n"
      << ".meas tran decideup FIND v(vin) WHEN v(xic1.diff)=0 " << up << "=LAST" << last << "\n"
      << ".meas tran decidedown FIND v(vin) WHEN v(xic1.diff)=0 " << down << "=LAST" << last << "\n"
      << ".meas tran voutmin MIN v(vout)" << last << "\n"
      << ".meas tran voutmax MAX v(vout)" << last << "\n"
      << ".end\n";
  return run.str();
}

}  // namespace kelvoran
