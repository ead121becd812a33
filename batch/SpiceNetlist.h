#pragma once

#include <string>

#include "batch/BatchDesign.h"

namespace kelvoran {

// The op-amp as the simulation models it: the design check's saturation and
// the part's dynamics (or the figures given instead).
struct SpiceOpAmp {
  double vsat = 0;      // output limit, +-V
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

SpiceOpAmp spiceOpAmp(const BatchResult& result);
SpiceTransient spiceTransient(const BatchResult& result);

// The designed circuit as drawn, as a SPICE deck that `ngspice -b` runs: the
// supplies, the input sine (through the source's resistance where it drives
// R1), R1 and R2 at their standard values, the op-amp's macro-model, the
// transient and, over its last period, the measurements tripup and tripdown
// (the input where the output crosses zero while the input rises and while
// it falls), timeup and timedown (when), decideup and decidedown (the input
// where the op-amp's differential input crosses zero), voutmin and voutmax,
// with a comment block naming the design. Ends with ".end".
std::string spiceNetlist(const BatchResult& result);

}  // namespace kelvoran
