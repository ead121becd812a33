// Any text read as a number: never crashes, never hangs, a text without a
// digit before the end of the number reads 0, and the number never takes more
// than the text.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "screen/TextFunctions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  double value = kelvoran::numericValue(text);
  if (std::isnan(value)) std::abort();
  if (text.find_first_of("0123456789&") == std::string_view::npos && value != 0) std::abort();
  const kelvoran::NumberRead read = kelvoran::readNumber(text);
  if (read.length > size || (!read.digits && read.value != 0)) std::abort();
  if (read.digits && !(read.value == value)) std::abort();
  return 0;
}
