// A drive without files, for runs that never read a value file.
#pragma once

#include <string_view>

#include "ports/Drive.h"

namespace kelvoran::testing {

// A drive for runs that never read a value file; any attempt would show as
// this error.
struct NoDrive : Drive {
  OpenedRecords openRecords(std::string_view) override { return {nullptr, "Path not found"}; }
};

}  // namespace kelvoran::testing
