#pragma once

#include <string_view>
#include <vector>

#include "model/Session.h"

namespace kelvoran {

// Opens the standard value file, sets r1 nearest r1Target and r2 nearest
// r2Target, and closes it. Nothing when menuFlag is "TRUE".
void fitStandardValues(Session& session, std::string_view path);

// Every value of the file in order, as singles; stops as the search does on
// a record that cannot be read or holds no value, and on a value below the
// one before it.
std::vector<float> readStandardValues(RecordFile& file);

// The listed value nearest the target; a tie goes to the lower neighbour.
float nearestStandardValue(RecordFile& file, float target);

}  // namespace kelvoran
