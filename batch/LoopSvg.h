// The hysteresis loop of a form design as an SVG picture (--loop).
#pragma once

#include <string>
#include <string_view>

#include "design/DesignCheck.h"

namespace kelvoran {

// The hysteresis loop of a checked design of the named trigger type
// ("inverting") as an SVG picture: output against
// input, the saturation levels, both trip points marked and arrows along the
// direction of travel; the input's peaks as dotted lines.
std::string loopSvg(std::string_view name, const CheckInput& input, const DesignCheck& check);

}  // namespace kelvoran
