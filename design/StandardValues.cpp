#include "design/StandardValues.h"

namespace kelvoran {

void fitStandardValues(Session&, std::string_view) {}
float nearestStandardValue(RecordFile&, float target) { return target; }

}  // namespace kelvoran
