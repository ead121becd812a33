// Figures with SI prefixes, for the reports and the side panel's own rows.
#include "design/ReadableFigure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "screen/Cp437.h"

namespace kelvoran {

namespace {

constexpr int significant = 4;

// The prefixes from 1e-12 to 1e9, by their thousands.
constexpr std::string_view prefixes[] = {"p", "n", micro, "m", "", "k", "M", "G"};
constexpr int unprefixed = 4;

// The value to `significant` figures in plain decimals, trailing zeros and a
// bare point dropped, and no "-0".
std::string plain(double value) {
  int decimals = 0;
  if (value != 0) {
    const int digitsBefore = static_cast<int>(std::floor(std::log10(std::abs(value)))) + 1;
    decimals = std::max(0, significant - digitsBefore);
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string shown = text;
  if (shown.find('.') != std::string::npos) {
    shown.erase(shown.find_last_not_of('0') + 1);
    if (shown.back() == '.') shown.pop_back();
  }
  if (shown == "-0") shown = "0";
  return shown;
}

// The value rounded to `significant` figures.
double rounded(double value) {
  if (value == 0 || !std::isfinite(value)) return value;
  const int exponent = static_cast<int>(std::floor(std::log10(std::abs(value))));
  const double scale = std::pow(10.0, significant - 1 - exponent);
  return std::round(value * scale) / scale;
}

}  // namespace

std::string readableFigure(double value, std::string_view unit) {
  if (std::isnan(value)) return "unknown";
  if (std::isinf(value)) return value > 0 ? "infinite" : "-infinite";
  if (unit.empty()) return plain(rounded(value));
  const double shown = rounded(value);
  int thousands = 0;
  if (shown != 0) {
    thousands = static_cast<int>(std::floor(std::log10(std::abs(shown)) / 3));
  }
  // Tenths of the unit itself keep it, with a leading zero: 0.468 V.
  if (thousands == -1 && std::abs(shown) >= 0.1) thousands = 0;
  // log10 may land a hair below a power of ten: the digits decide.
  const int last = static_cast<int>(std::size(prefixes)) - 1;
  int index = std::clamp(thousands + unprefixed, 0, last);
  double scaled = shown / std::pow(1000.0, index - unprefixed);
  if (std::abs(scaled) >= 1000 && index < last)
    scaled = shown / std::pow(1000.0, ++index - unprefixed);
  return plain(scaled) + " " + std::string(prefixes[index]) + std::string(unit);
}

std::string readableFigureUtf8(double value, std::string_view unit) {
  return cp437ToUtf8(readableFigure(value, unit));
}

std::string slewRateFigure(double voltsPerSecond) {
  return readableFigure(voltsPerSecond / 1e6) + " V/" + std::string(micro) + "s";
}

}  // namespace kelvoran
