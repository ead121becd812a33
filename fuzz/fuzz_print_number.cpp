// Every single prints in the common number format, and the printed text reads
// back through numericValue to the value rounded to 7 significant digits.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "screen/NumberFormat.h"
#include "screen/TextFunctions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  float value;
  std::memcpy(&value, data, 4);
  std::string text = kelvoran::formatNumber(value);
  if (text.size() < 3 || text.back() != ' ' || (text[0] != ' ' && text[0] != '-')) std::abort();
  if (!std::isfinite(value)) return 0;
  if (text.size() > 15) std::abort();  // sign, 7 digits, point, E+dd, blank at most
  double back = kelvoran::numericValue(text);
  double exact = value;
  if (exact == 0) {
    if (back != 0) std::abort();
    return 0;
  }
  // Half a unit in the 7th significant digit, with room for the double's own rounding.
  double unit = std::pow(10.0, std::floor(std::log10(std::fabs(exact))) - 6);
  if (std::fabs(back - exact) > 0.5 * unit * (1 + 1e-6) + 1e-300) std::abort();
  if ((back < 0) != (exact < 0)) std::abort();
  return 0;
}
