#include "NumberFormat.h"

#include <cstdio>

namespace kelvoran {

// Placeholder until the common number format lands.
std::string formatNumber(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "% .7g ", static_cast<double>(value));
  return text;
}

float toSingle(double value) { return static_cast<float>(value); }

}  // namespace kelvoran
