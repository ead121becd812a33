#pragma once

#include "app/Session.h"

namespace kelvoran {

// The parameter form: reads and checks the five parameters of the design into
// the record, choosing the op-amp and its swing limit on the way. Returns with
// menuFlag "TRUE" when the user typed M at a prompt.
void enterParameters(Session& session);

}  // namespace kelvoran
