// The three standard value files and the rule that picks one.
#include "design/ValueFiles.h"

#include <array>
#include <string_view>

namespace kelvoran {

namespace {

struct ValueFile {
  float tolerance;        // per cent: 1, 5 or 10
  std::string_view path;  // "C:\KELVORAN\..."
};

constexpr std::array<ValueFile, 3> valueFiles{{
    {.tolerance = 1, .path = "C:\\KELVORAN\\1RESARY.DAT"},
    {.tolerance = 5, .path = "C:\\KELVORAN\\5RESARY.DAT"},
    {.tolerance = 10, .path = "C:\\KELVORAN\\10RESARY.DAT"},
}};

const ValueFile& fileFor(float tolerance) {
  for (const ValueFile& file : valueFiles) {
    if (file.tolerance == tolerance) return file;
  }
  return valueFiles.front();
}

}  // namespace

std::string valueFileFor(float tolerance) {
  return std::string(fileFor(tolerance).path);
}

float seriesTolerance(float tolerance) {
  return fileFor(tolerance).tolerance;
}

}  // namespace kelvoran
