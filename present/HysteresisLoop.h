// The hysteresis loop drawn in characters in the side panel.
#pragma once

#include "design/DesignCheck.h"
#include "screen/SidePanel.h"

namespace kelvoran {

// Draws a trigger's hysteresis loop (output against input) in box-drawing
// characters into rows first..last of the side panel: the axes, the loop
// between -vth and +vth at the two output levels, arrows (24-27) along the
// direction of travel, the two trip points written under them and the
// input's peaks marked on the input axis. Needs at least 7 rows; draws at
// most 13.
void drawHysteresisLoop(SidePanel& panel, int first, int last, const TriggerCircuit& circuit,
                        double vth, double peak);

}  // namespace kelvoran
