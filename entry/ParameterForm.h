#pragma once

#include <functional>

#include "app/Session.h"

namespace kelvoran {

// The parameter form: reads and checks the five parameters of the design into
// the record, choosing the op-amp and its swing limit on the way. Returns with
// menuFlag "TRUE" when the user typed M at a prompt.
void enterParameters(Session& session);

// The record as Enter at the last prompt would leave it, told while that
// prompt's line is typed, so that what comes next can be got ready.
using Foresight = std::function<void(const DesignRecord& likely)>;

// As enterParameters, telling `foresee` what the last entry would give each
// time a key is awaited there (a line the entry rules reject, and M, give
// nothing).
void enterParameters(Session& session, const Foresight& foresee);

}  // namespace kelvoran
