#pragma once

#include "design/DesignCheck.h"
#include "screen/SidePanel.h"

namespace kelvoran {

// Draws a trigger's hysteresis loop (output against input) in box-drawing
// characters into rows first..last of the side panel: the axes, the loop
// between -vth and +vth at the output levels +-vsat, arrows (24-27) along the
// direction of travel and the two trip points written under them. Needs at
// least 7 rows; draws at most 13.
void drawHysteresisLoop(SidePanel& panel, int first, int last, TriggerType type, double vth,
                        double peak);

}  // namespace kelvoran
