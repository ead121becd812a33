// The parameter form, which reads the design's five parameters.
#pragma once

#include <string_view>

#include "model/Session.h"

namespace kelvoran {

// The parameter form: reads and checks the five parameters of the design into
// the record, choosing the op-amp and its swing limit on the way. Returns with
// menuFlag "TRUE" when the user typed M at a prompt. The subtitle, the trigger
// type's name centred in 54 columns, stands on row 6 from column 14.
void enterParameters(Session& session, std::string_view subtitle);

}  // namespace kelvoran
