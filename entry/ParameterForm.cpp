#include "entry/ParameterForm.h"

namespace kelvoran {

void enterParameters(Session& session) { session.record.menuFlag = "TRUE"; }

}  // namespace kelvoran
