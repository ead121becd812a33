// The op-amp's macro-model as both decks write it, and their transient and
// measurements: one home for the subcircuit that the switching prediction
// steps in time.
#pragma once

#include <string>

#include "model/OpAmpProfile.h"

namespace kelvoran {

// The op-amp as the simulation models it: its two output levels (vmid +-
// vsat) and the part's dynamics (or the figures given instead).
struct SpiceOpAmp {
  double vsat = 0;      // half the span of the output's levels, V
  double vmid = 0;      // their midpoint, V; 0 on the form's dual supply
  double gain = 0;      // open-loop gain, V/V
  double pole = 0;      // the dominant pole, gainBandwidth / gain, Hz
  double slewRate = 0;  // V/s
  double rout = 0;      // output resistance, ohms
  double offset = 0;    // input offset voltage, V
};

// The transient: whole periods until the switching has settled, with a step
// fine enough for the trip points.
struct SpiceTransient {
  double period = 0;   // of the input, s
  int periods = 0;     // run; the last is measured
  double stop = 0;     // s
  double maxStep = 0;  // s
};

// The op-amp with its output's levels at vmid +- vsat and the dynamics.
SpiceOpAmp spiceOpAmpFor(const OpAmpDynamics& dynamics, double vsat, double vmid);

// A worked-out figure to six significant digits, as the decks write them.
std::string spiceFigure(double value);

// The subcircuit's name: the part's name without what SPICE names avoid.
std::string spiceModelName(const std::string& part);

// The transient for an input of `peak` V at `freq` whose nearest trip point
// lies `vth` V from its centre (0: none), one period more than the
// prediction took to settle (`settled`) and never fewer than two.
SpiceTransient spiceTransientFor(double freq, double peak, double vth, int settled);

// The subcircuit `name` with pins + input, - input, output and the two
// supplies: the differential input with the offset, the stage moving
// towards gain x its input at the dominant pole, never faster than the slew
// rate, held within vmid +- vsat, the output behind rout. `dynamicsCase`
// says which case of the part the figures describe.
std::string spiceSubcircuit(const std::string& part, const std::string& name,
                            const std::string& dynamicsCase, const SpiceOpAmp& opAmp);

// From the initial state to ".end": the output starting from the level the
// rising input leaves, the transient, and over its last period tripup and
// tripdown (the input where the output crosses vmid while the input rises
// and while it falls), timeup and timedown, decideup and decidedown (where
// the op-amp's differential input crosses zero), voutmin and voutmax.
std::string spiceRun(bool inverting, const SpiceOpAmp& opAmp, const SpiceTransient& transient);

}  // namespace kelvoran
