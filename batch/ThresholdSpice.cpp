// The deck of a trigger with a reference, on any two rails, for ngspice.
#include "batch/ThresholdSpice.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>

namespace kelvoran {

namespace {

std::string figure(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

std::string shown(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

// Steps per period of the transient, and the periods run.
constexpr double stepsPerPeriod = 20000, periods = 3;

}  // namespace

std::string thresholdOpAmpModel(const std::string& name, const OpAmpDynamics& d,
                                const OutputLevels& levels) {
  const double mid = (levels.voh + levels.vol) / 2;
  const double unity = 2 * std::numbers::pi * d.gainBandwidth;  // rad/s at unity gain
  const double pole = unity / d.openLoopGain;                   // rad/s, the dominant pole
  const double knee = (levels.voh - levels.vol) / 1e3;          // how sharply a level holds
  // The output stage's rate: the gain-bandwidth's integrator, less the
  // finite gain's leak, held to the slew rate.
  const std::string rate = figure(d.slewRate) + "*tanh((" + figure(unity) + "*v(diff)-" +
                           figure(pole) + "*(v(s)-" + figure(mid) + "))/" + figure(d.slewRate) +
                           ")";
  const std::string up = "0.5*(1-tanh((v(s)-" + figure(levels.voh) + ")/" + figure(knee) + "))";
  const std::string down = "0.5*(1+tanh((v(s)-" + figure(levels.vol) + ")/" + figure(knee) + "))";
  std::ostringstream model;
  model << ".subckt " << name << " plus minus out\n"
        << "Ediff diff 0 plus minus 1\n"
        << "* The output stage moves at the rate into 1 nF, rising no further than the\n"
        << "* high level and falling no further than the low one.\n"
        << "Bint 0 s I = 1e-9*(u(" << rate << ")*(" << rate << ")*" << up << "+u(-(" << rate
        << "))*(" << rate << ")*" << down << ")\n"
        << "Cint s 0 1e-9\n"
        << "* The output itself never leaves its levels, however far a step overshoots.\n"
        << "Bout stage 0 V = min(max(v(s), " << figure(levels.vol) << "), " << figure(levels.voh)
        << ")\n"
        << "Rout stage out " << figure(d.outputResistance > 0 ? d.outputResistance : 1e-3) << "\n"
        << ".ends " << name << "\n";
  return model.str();
}

std::string thresholdNetlist(const ThresholdResult& r) {
  const Wiring& w = r.problem.wiring;
  const OutputLevels& levels = r.problem.levels;
  const ResistorSet& set = r.choice.chosen;
  const double mid = (levels.voh + levels.vol) / 2, period = 1 / r.freq;
  std::ostringstream deck;
  deck << "* kelvoran-design: " << r.kind->name << " Schmitt trigger with the " << r.part.name
       << "\n"
       << "*   Freq " << figure(r.freq) << " Hz, Vin " << figure(r.vin) << " V pk-pk about "
       << figure(r.vinMid) << " V, rails " << figure(r.supplies.vcc) << " V and "
       << figure(r.supplies.vee) << " V\n"
       << "*   asked to switch at " << figure(r.asked.high) << " V rising, " << figure(r.asked.low)
       << " V falling; the check's thresholds " << shown(r.check.thresholds.high) << " V and "
       << shown(r.check.thresholds.low) << " V\n"
       << "*   output levels " << figure(levels.voh) << " V and " << figure(levels.vol)
       << " V, midpoint " << figure(mid) << " V\n"
       << "* Run with: ngspice -b FILE.cir\n"
       << "* It prints tripup and tripdown, the input (V) where the output crosses its\n"
       << "* midpoint while the input rises and while it falls; decideup and decidedown,\n"
       << "* where the op-amp's input difference crosses 0; voutmin and voutmax.\n\n";
  deck << "Vcc vcc 0 DC " << figure(r.supplies.vcc) << "\n"
       << "Vee vee 0 DC " << figure(r.supplies.vee) << "\n"
       << "Vin vin 0 DC " << figure(r.vinMid) << " SIN(" << figure(r.vinMid) << " "
       << figure(r.vin / 2) << " " << figure(r.freq) << ")\n";
  if (w.inverts) {
    deck << "* The input drives the - input; R1 from the output to the + input.\n"
         << "R1 vout plus " << figure(set.r1) << "\n"
         << "R2 plus " << (w.reference ? "vee" : "0") << " " << figure(set.r2) << "\n";
    if (set.r3) deck << "R3 plus vcc " << figure(*set.r3) << "\n";
    deck << "XIC1 plus vin vout part\n\n";
  } else {
    deck << "* R1 from the input to the + input, R2 from the output back to it.\n"
         << "R1 vin plus " << figure(set.r1) << "\n"
         << "R2 vout plus " << figure(set.r2) << "\n";
    if (w.reference) {
      deck << "R3 vcc minus " << figure(set.r3.value_or(0)) << "\n"
           << "R4 minus vee " << figure(set.r4.value_or(0)) << "\n"
           << "XIC1 plus minus vout part\n\n";
    } else {
      deck << "XIC1 plus 0 vout part\n\n";
    }
  }
  deck << "* The " << r.part.name << ": gain " << figure(r.part.dynamics.openLoopGain)
       << ", gain-bandwidth " << figure(r.part.dynamics.gainBandwidth) << " Hz, slew rate "
       << figure(r.part.dynamics.slewRate) << " V/s.\n"
       << thresholdOpAmpModel("part", r.part.dynamics, levels) << "\n";

  // While the input rises the inverting trigger's output falls through its
  // midpoint; the noninverting one's rises.
  const char* up = w.inverts ? "FALL" : "RISE";
  const char* down = w.inverts ? "RISE" : "FALL";
  const double step = period / stepsPerPeriod;
  deck << "* The output starts at the level it holds once the input came from below.\n"
       << ".ic v(xic1.s)=" << figure(w.inverts ? levels.voh : levels.vol) << "\n"
       << ".options reltol=1e-5\n"
       << ".tran " << figure(step) << " " << figure(periods * period) << " 0 " << figure(step)
       << "\n"
       << ".meas tran tripup FIND v(vin) WHEN v(vout)=" << figure(mid) << " " << up << "=LAST\n"
       << ".meas tran tripdown FIND v(vin) WHEN v(vout)=" << figure(mid) << " " << down << "=LAST\n"
       << ".meas tran decideup FIND v(vin) WHEN v(xic1.diff)=0 " << up << "=LAST\n"
       << ".meas tran decidedown FIND v(vin) WHEN v(xic1.diff)=0 " << down << "=LAST\n"
       << ".meas tran voutmin MIN v(vout) FROM=" << figure(period) << "\n"
       << ".meas tran voutmax MAX v(vout) FROM=" << figure(period) << "\n"
       << ".end\n";
  return deck.str();
}

ThresholdSimulation compareThresholdSimulation(const ThresholdResult& r,
                                               const Simulation& simulation) {
  ThresholdSimulation result;
  result.up = simulation.tripUp;
  result.down = simulation.tripDown;
  result.voutMin = simulation.voutMin;
  result.voutMax = simulation.voutMax;
  const double mid = (r.problem.levels.voh + r.problem.levels.vol) / 2;
  result.switched = simulation.voutMin && simulation.voutMax &&
                    *simulation.voutMin<mid&& * simulation.voutMax> mid && result.up && result.down;
  const ThresholdCheck& c = r.check;
  const bool expected =
      r.vinMid + r.vin / 2 >= c.thresholds.high && r.vinMid - r.vin / 2 <= c.thresholds.low;
  if (result.switched != expected) {
    result.warnings.push_back(
        result.switched ? "The simulated output switches, where the check says it never does."
                        : "The simulated output never switches, where the check says it does.");
  }
  if (!result.switched) return result;
  const auto compare = [&](const char* edge, double simulated, double computed) {
    const double allowed = std::max(0.02 * r.vin / 2, 0.05 * std::abs(computed));
    if (std::abs(simulated - computed) > allowed) {
      result.warnings.push_back("The simulated output switches at " + shown(simulated) + " V " +
                                edge + ", the check's threshold is " + shown(computed) + " V.");
    }
  };
  compare("rising", *result.up, c.thresholds.high);
  compare("falling", *result.down, c.thresholds.low);
  return result;
}

}  // namespace kelvoran
