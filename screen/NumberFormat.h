#pragma once

#include <string>

namespace kelvoran {

// The common number format: a sign position ("-" or a blank), at most 7
// significant digits (the exact decimal digits of the single, rounded half up)
// in plain form without a zero before the point, or in exponent form such as
// 1.12E+08, and one trailing blank.
std::string formatNumber(float value);

// The nearest single to a double; values beyond the single's range become
// infinities as IEEE rounding gives them (no undefined conversion).
float toSingle(double value);

}  // namespace kelvoran
