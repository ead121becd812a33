// The results panel: the page's title and the design's values under the
// schematic.
#pragma once

#include <string_view>

#include "model/Session.h"

namespace kelvoran {

// Prints the title (the trigger type's, 80 columns) on the page's first row
// and the design's values under the schematic, and waits for Enter. Nothing
// when menuFlag is "TRUE".
void showResultsPanel(Session& session, std::string_view title);

// Prints the panel (title and value rows, not the prompt) on the graphics
// page in its colour; the record's r1, r2 and freq then hold the figures it
// shows, their last use in the pass.
void drawResultsPanel(Session& session, std::string_view title);

// The resistors and the frequency as the panel shows them, scaled to K, M,
// kHz or MHz.
struct PanelFigures {
  float r1, r2, freq;
};

// Prints the panel's title and value rows (everything but the prompt) on a
// grid; the record stays as it is.
PanelFigures printResults(TextGrid& grid, std::string_view title, const DesignRecord& record);

// A resistance as the panel shows it: in ohms, K or M.
struct ScaledResistance {
  float value;
  std::string_view prefix;  // "", "K" or "M"
  double unit;              // the ohms the prefix stands for: 1, 1e3 or 1e6
};

// Scales a resistance the panel's way (by a single multiplication).
ScaledResistance scaleResistance(float ohms);

}  // namespace kelvoran
