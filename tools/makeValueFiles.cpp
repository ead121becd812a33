// Writes the three standard resistor value files into the folder argv[1]:
// 1RESARY.DAT (E96, 1 %), 5RESARY.DAT (E24, 5 %) and 10RESARY.DAT (E12, 10 %).
// Each file holds little-endian doubles in ascending order: first 0 ohms (a
// zero-ohm link, so that a target of 0 or below 1 ohm still has a lower
// neighbour), then every series value of each decade from 1 ohm to 9.x
// megohms, then 10 megohms.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ports/StandardLibrary.h"

namespace {

// The IEC 60063 series mantissas of one decade, as written in the standard.
constexpr const char* e12[] = {"1.0", "1.2", "1.5", "1.8", "2.2", "2.7",
                               "3.3", "3.9", "4.7", "5.6", "6.8", "8.2"};

constexpr const char* e24[] = {"1.0", "1.1", "1.2", "1.3", "1.5", "1.6", "1.8", "2.0",
                               "2.2", "2.4", "2.7", "3.0", "3.3", "3.6", "3.9", "4.3",
                               "4.7", "5.1", "5.6", "6.2", "6.8", "7.5", "8.2", "9.1"};

constexpr const char* e96[] = {
    "1.00", "1.02", "1.05", "1.07", "1.10", "1.13", "1.15", "1.18", "1.21", "1.24", "1.27", "1.30",
    "1.33", "1.37", "1.40", "1.43", "1.47", "1.50", "1.54", "1.58", "1.62", "1.65", "1.69", "1.74",
    "1.78", "1.82", "1.87", "1.91", "1.96", "2.00", "2.05", "2.10", "2.15", "2.21", "2.26", "2.32",
    "2.37", "2.43", "2.49", "2.55", "2.61", "2.67", "2.74", "2.80", "2.87", "2.94", "3.01", "3.09",
    "3.16", "3.24", "3.32", "3.40", "3.48", "3.57", "3.65", "3.74", "3.83", "3.92", "4.02", "4.12",
    "4.22", "4.32", "4.42", "4.53", "4.64", "4.75", "4.87", "4.99", "5.11", "5.23", "5.36", "5.49",
    "5.62", "5.76", "5.90", "6.04", "6.19", "6.34", "6.49", "6.65", "6.81", "6.98", "7.15", "7.32",
    "7.50", "7.68", "7.87", "8.06", "8.25", "8.45", "8.66", "8.87", "9.09", "9.31", "9.53", "9.76"};

constexpr int firstDecade = 0;  // 1 ohm
constexpr int lastDecade = 6;   // 1 megohm; 10 megohms closes the file

// The double nearest mantissa x 10^exponent, read from its decimal text so
// that 4.7e0 is the double nearest 4.7 (not 47 x 0.1).
double seriesValue(const char* mantissa, int exponent) {
  std::string text = std::string(mantissa) + "e" + std::to_string(exponent);
  return std::strtod(text.c_str(), nullptr);
}

// 0 ohms, the series over every decade, then 10 megohms.
template <std::size_t N>
std::vector<double> valuesOf(const char* const (&series)[N]) {
  std::vector<double> values{0.0};
  for (int decade = firstDecade; decade <= lastDecade; ++decade) {
    for (const char* mantissa : series) values.push_back(seriesValue(mantissa, decade));
  }
  values.push_back(seriesValue("1", lastDecade + 1));
  return values;
}

// Writes the values as 8-byte little-endian records to a temporary file in
// the same folder and renames it into place, so a reader never sees half a
// file.
bool writeValueFile(const std::filesystem::path& path, const std::vector<double>& values) {
  std::filesystem::path temp = path;
  temp += ".tmp" + std::to_string(getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    for (double value : values) {
      auto bits = kelvoran::bitCast<std::uint64_t>(value);
      char bytes[8];
      for (char& byte : bytes) {
        byte = static_cast<char>(bits & 0xFF);
        bits >>= 8;
      }
      out.write(bytes, sizeof bytes);
    }
    out.close();
    if (!out) {
      std::filesystem::remove(temp);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) std::filesystem::remove(temp, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argc > 0 ? argv[0] : "makeValueFiles");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const bool written = writeValueFile(folder / "1RESARY.DAT", valuesOf(e96)) &&
                       writeValueFile(folder / "5RESARY.DAT", valuesOf(e24)) &&
                       writeValueFile(folder / "10RESARY.DAT", valuesOf(e12));
  if (!written) {
    std::fprintf(stderr, "cannot write the value files into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
