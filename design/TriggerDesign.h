// One design from the filled form to its standard resistors.
#pragma once

#include "design/TriggerCircuit.h"
#include "model/Session.h"

namespace kelvoran {

// Shows the computing notice, computes the output swing, then the resistor
// targets that the circuit sizes for the design current with that swing,
// and the standard resistors. Nothing at all when menuFlag is "TRUE".
void designTrigger(Session& session, const TriggerCircuit& circuit);

}  // namespace kelvoran
