// Standard values as the bytes of a value file: one little-endian double a
// record, for the tests that write their own files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ports/StandardLibrary.h"

namespace kelvoran::testing {

// The records of `values`, in order.
inline std::string valueRecords(const std::vector<double>& values) {
  std::string bytes;
  bytes.reserve(values.size() * 8);
  for (double value : values) {
    const auto bits = bitCast<std::uint64_t>(value);
    for (int b = 0; b < 8; ++b) bytes += static_cast<char>((bits >> (8 * b)) & 0xFF);
  }
  return bytes;
}

}  // namespace kelvoran::testing
