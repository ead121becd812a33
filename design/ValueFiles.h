// The standard value files: which file a typed tolerance selects and the
// tolerance that file's series stands for.
#pragma once

#include <string>

namespace kelvoran {

// The path of the standard value file for a typed tolerance, compared
// exactly: 5 and 10 per cent have their own files, every other value takes
// the 1 % file.
std::string valueFileFor(float tolerance);

// The tolerance in per cent (1, 5 or 10) of the series in the file that
// valueFileFor picks for a typed tolerance.
float seriesTolerance(float tolerance);

}  // namespace kelvoran
