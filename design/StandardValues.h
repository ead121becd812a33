#pragma once

#include <string_view>

#include "app/Session.h"

namespace kelvoran {

// Opens the standard value file, sets r1 nearest r1Target and r2 nearest
// r2Target, and closes it. Nothing when menuFlag is "TRUE".
void fitStandardValues(Session& session, std::string_view path);

// The listed value nearest the target; a tie goes to the lower neighbour.
float nearestStandardValue(RecordFile& file, float target);

}  // namespace kelvoran
