#pragma once

#include "app/Session.h"

namespace kelvoran {

// Prints the design's values on the graphics page under the schematic and
// waits for Enter. Nothing when menuFlag is "TRUE".
void showResultsPanel(Session& session);

}  // namespace kelvoran
