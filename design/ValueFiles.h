#pragma once

// The standard value files: which file a typed tolerance selects and the
// tolerance that file stands for.

#include <string_view>

namespace kelvoran {

struct ValueFile {
  float tolerance;        // per cent: 1, 5 or 10
  std::string_view path;  // "C:\KELVORAN\..."
};

// The file for a typed tolerance, compared exactly: 5 and 10 per cent have
// their own files, every other value takes the 1 % file.
const ValueFile& valueFileOf(float tolerance);

}  // namespace kelvoran
