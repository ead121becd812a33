#pragma once

#include <string>

#include "batch/BatchDesign.h"

namespace kelvoran {

// The op-amp as the simulation models it, with where each figure comes from.
struct SpiceOpAmp {
  double vsat = 0;      // output limit, +-V: the design check's saturation
  double gain = 0;      // open-loop gain, V/V
  double rout = 0;      // output resistance, ohms
  double slewRate = 0;  // V/s: pi f Vpp of the swing table's row for the frequency
  double rowBound = 0;  // that row's bound, Hz
  double rowSwing = 0;  // and its swing, V pk-pk
};

// The transient: long enough for the output to settle into its switching,
// with a step fine enough for the trip points.
struct SpiceTransient {
  double period = 0;   // of the input, s
  double stop = 0;     // s
  double maxStep = 0;  // s
};

SpiceOpAmp spiceOpAmp(const BatchResult& result);
SpiceTransient spiceTransient(const BatchResult& result);

// The designed circuit as drawn, as a SPICE deck that `ngspice -b` runs: the
// supplies, the input sine, R1 and R2 at their standard values, the op-amp's
// subcircuit, the transient and the measurements tripup, tripdown (the input
// at each decision) and delayup, delaydown (each decision to the output's
// zero crossing), with a comment block naming the design. Ends with ".end".
std::string spiceNetlist(const BatchResult& result);

}  // namespace kelvoran
