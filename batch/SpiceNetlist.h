// A form design as a SPICE deck for ngspice, and the op-amp and transient
// it hands the shared macro-model.
#pragma once

#include <string>

#include "batch/BatchDesign.h"
#include "batch/SpiceMacroModel.h"

namespace kelvoran {

// The form design's op-amp and transient, for the shared macro-model.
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
