#pragma once

#include <string>

#include "app/Session.h"

namespace kelvoran {

// Computes the output swing, then the resistor targets sized for the design
// current with that swing, and the standard resistors, of an inverting (R2
// from the trigger point, R1 from the rest of the swing) or noninverting (R1
// from the trigger point, R2 from the swing) trigger. Nothing at all when
// menuFlag is "TRUE".
void designInverting(Session& session);
void designNoninverting(Session& session);

// The standard value file for a tolerance: 5 and 10 have their own, every
// other value takes the 1 % file.
std::string valueFileFor(float tolerance);

}  // namespace kelvoran
