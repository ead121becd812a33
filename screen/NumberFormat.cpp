// The common number format, worked out on the single's exact decimal digits.
#include "NumberFormat.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "ports/StandardLibrary.h"

namespace kelvoran {

namespace {

constexpr int significantDigits = 7;

// The exact decimal expansion of a single needs at most 112 significant
// digits; printing more than that makes the digits exact, so cutting them is a
// true truncation and not a second rounding.
constexpr int exactDigits = 120;

// Most values are printed to 17 digits only. Rounding to 17 digits can carry
// into the eighth, the one that decides the rounding to 7, only from a run of
// nines after it, and then leaves zeros there; the carry changes the result
// only where it turns an eighth digit 4 into 5. Just then are the exact digits
// printed.
constexpr int quickDigits = 17;

// The digit string D (1 to 7 digits, no trailing zeros) of a finite, positive
// magnitude and the exponent X of its first digit: magnitude ~ D[0].D[1..] x 10^X.
struct Digits {
  std::string d;
  int x = 0;
};

// The first `count` significant digits of a magnitude, the last one rounded,
// and the exponent of the first.
void printDigits(double magnitude, int count, std::string& all, int& x) {
  char text[exactDigits + 16];
  const char* end = printScientific(text, text + sizeof text, magnitude, count - 1);
  // text is "d.ddd...e[+-]xx", the point perhaps the locale's.
  all.clear();
  const char* p = text;
  for (; *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') all += *p;
  std::from_chars(p + (p[1] == '+' ? 2 : 1), end, x);
}

Digits roundedDigits(double magnitude) {
  std::string all;
  Digits out;
  printDigits(magnitude, quickDigits, all, out.x);
  if (all[significantDigits] == '5' &&
      all.find_first_not_of('0', significantDigits + 1) == std::string::npos)
    printDigits(magnitude, exactDigits, all, out.x);
  out.d = all.substr(0, significantDigits);
  if (all[significantDigits] >= '5') {
    // Half up on the first dropped digit; the carry may run through all.
    int i = significantDigits - 1;
    while (i >= 0 && out.d[i] == '9') out.d[i--] = '0';
    if (i >= 0) {
      ++out.d[i];
    } else {
      out.d.insert(out.d.begin(), '1');
      out.d.pop_back();
      ++out.x;
    }
  }
  while (out.d.size() > 1 && out.d.back() == '0') out.d.pop_back();
  return out;
}

// The digits and the count P of digits before the point in the plain form.
std::string plainForm(const std::string& d, int p) {
  int n = static_cast<int>(d.size());
  if (p >= n) return d + std::string(p - n, '0');
  if (p > 0) return d.substr(0, p) + "." + d.substr(p);
  return "." + std::string(-p, '0') + d;
}

std::string exponentForm(const std::string& d, int x) {
  std::string out(1, d[0]);
  if (d.size() > 1) out += "." + d.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "E%c%02d", x < 0 ? '-' : '+', std::abs(x));
  return out + exponent;
}

}  // namespace

std::string formatNumber(float value) {
  std::string out = value < 0 ? "-" : " ";
  // A single never holds these in this system; they print as a word rather
  // than as digits that would pass for a value.
  if (std::isnan(value)) return out + "NAN ";
  if (std::isinf(value)) return out + "INF ";

  double magnitude = std::fabs(static_cast<double>(value));
  if (magnitude == 0) return out + "0 ";

  Digits digits = roundedDigits(magnitude);
  int n = static_cast<int>(digits.d.size());
  int p = digits.x + 1;  // digits before the point
  int e = p - n;         // magnitude = D x 10^e
  if (std::abs(e) <= 7 && p <= 7) {
    out += plainForm(digits.d, p);
  } else {
    out += exponentForm(digits.d, digits.x);
  }
  return out + " ";
}

float toSingle(double value) {
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  // Round to nearest, ties to even: from halfway between FLT_MAX and 2^128 on
  // (FLT_MAX is odd, so the tie goes up) the value overflows to infinity, below
  // it the nearest single is FLT_MAX.
  constexpr double overflowsFrom = 0x1.ffffffp127;
  double magnitude = std::fabs(value);
  float single;
  if (magnitude >= overflowsFrom) {
    single = std::numeric_limits<float>::infinity();
  } else if (magnitude > FLT_MAX) {
    single = FLT_MAX;
  } else {
    single = static_cast<float>(magnitude);
  }
  return std::signbit(value) ? -single : single;
}

double shortestDecimal(float value) {
  if (!std::isfinite(value)) return value;
  return shortestDecimalOf(value);
}

}  // namespace kelvoran
