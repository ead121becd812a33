// The program's own modules, loaded when a display needs one.
#pragma once

#include <string>

namespace kelvoran {

// The entry point of one of the program's own modules, or why it could not be
// had (the dynamic loader's own words).
struct ModuleEntry {
  void* entry = nullptr;
  std::string error;
};

// Loads one of the program's modules, the libraries that hold what only one
// display needs, and finds its entry point. A module lies in lib/kelvoran
// beside the program in the build tree, and in <libdir>/kelvoran of the
// prefix once installed; both are found from the program's own path. A
// module, once loaded, stays loaded for the rest of the process.
ModuleEntry loadModule(const char* file, const char* entry);

}  // namespace kelvoran
