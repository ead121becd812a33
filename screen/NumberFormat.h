// How every single-precision value is printed on a screen, and the shortest
// decimal of a single.
#pragma once

#include <string>

namespace kelvoran {

// The common number format: a sign position ("-" or a blank), at most 7
// significant digits (the exact decimal digits of the single, rounded half up)
// in plain form without a zero before the point, or in exponent form such as
// 1.12E+08, and one trailing blank.
std::string formatNumber(float value);

// The shortest decimal that reads back as the single, as a double: the
// value as a user reads it (10.8 for the single nearest 10.8, whose exact
// value is 10.800000190734863). Figures worked out from a design start from
// these. Infinities and NaN stay as they are.
double shortestDecimal(float value);

// The nearest single to a double; values beyond the single's range become
// infinities as IEEE rounding gives them (no undefined conversion).
float toSingle(double value);

}  // namespace kelvoran
