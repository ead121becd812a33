#pragma once

#include <string>

#include "design/DesignCheck.h"

namespace kelvoran {

// The hysteresis loop of a checked design as an SVG picture: output against
// input, the saturation levels, both trip points marked and arrows along the
// direction of travel; the input's peaks as dotted lines.
std::string loopSvg(const CheckInput& input, const DesignCheck& check);

}  // namespace kelvoran
