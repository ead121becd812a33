// The circuit as built, as an SVG picture: a table of drawing steps for the
// wiring, with the standard values, replayed into SVG.
#pragma once

#include <string>
#include <vector>

#include "batch/ThresholdRun.h"

namespace kelvoran {

// One step of a schematic: what it draws, where, and its text.
struct SchematicStep {
  enum class Kind {
    wire,      // a line from (x1, y1) to (x2, y2)
    resistor,  // a resistor between (x1, y1) and (x2, y2), its name and value as text
    opAmp,     // the op-amp's triangle, - input at (x1, y1), + input 40 below
    label,     // text at (x1, y1)
    ground,    // the ground sign hanging from (x1, y1)
    dot,       // a joint at (x1, y1)
  };
  Kind kind;
  double x1, y1, x2 = 0, y2 = 0;
  std::string text;
};

// The steps of a design's circuit, with its standard values.
std::vector<SchematicStep> schematicSteps(const ThresholdResult& result);

// The steps replayed as an SVG picture.
std::string schematicSvg(const ThresholdResult& result);

}  // namespace kelvoran
