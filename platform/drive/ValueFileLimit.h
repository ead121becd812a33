// The largest value file either drive reads, and what it says of a larger one.
#pragma once

namespace kelvoran {

// Far more than any standard series needs, so that a huge file is refused at
// once instead of searched for hours.
constexpr long largestValueFile = 1L << 20;

constexpr const char* valueFileTooLarge = "Standard value file too large";

}  // namespace kelvoran
