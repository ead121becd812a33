// The three standard value files and the rule that picks one.
#include "design/ValueFiles.h"

#include <array>

namespace kelvoran {

namespace {

constexpr std::array<ValueFile, 3> valueFiles{{
    {1, "C:\\KELVORAN\\1RESARY.DAT"},
    {5, "C:\\KELVORAN\\5RESARY.DAT"},
    {10, "C:\\KELVORAN\\10RESARY.DAT"},
}};

}  // namespace

const ValueFile& valueFileOf(float tolerance) {
  for (const ValueFile& file : valueFiles) {
    if (file.tolerance == tolerance) return file;
  }
  return valueFiles.front();
}

}  // namespace kelvoran
