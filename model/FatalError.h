// The fatal error: a failure reading a standard value file, caught at the top.
#pragma once

#include <string>

namespace kelvoran {

// A failure the system does not handle itself (opening or reading a standard
// value file). Caught at the top of the program, which shows it by the
// fatal-error convention and ends with status 255.
struct FatalError {
  std::string message;   // "Path not found", "Bad record number", ...
  std::string location;  // a stable code naming the place in the program, e.g. "0003:0012"
};

}  // namespace kelvoran
