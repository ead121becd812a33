// Which standard pair a design uses: the nearest value of each resistor, or
// the best pair where those miss the trigger point by more than the
// resistors' own tolerance.
#pragma once

#include "design/DesignCheck.h"

namespace kelvoran {

// True where the best pair takes the place of the nearest values: their trip
// point misses trig by more than the value file's tolerance, the swing can
// reach trig, and the best pair was found and lies nearer.
bool bestPairReplaces(const CheckInput& nearest, const DesignCheck& check);

// The check of the design with the best pair in the place of the nearest
// values: `in` takes the pair's R1 and R2, and the check says among its notes
// which values it replaced and where they tripped.
DesignCheck checkBestPairInstead(CheckInput& in, const DesignCheck& nearest);

}  // namespace kelvoran
