// Each op-amp's largest output swing by frequency, as a step table, and the
// lookup that sets the record's swing limit from it.
#pragma once

#include <array>
#include <span>

#include "model/DesignRecord.h"

namespace kelvoran {

// One row of an op-amp's output-swing step table: the largest swing (V pk-pk)
// for frequencies up to and including the bound (Hz).
struct SwingStep {
  float bound;
  float swing;
};

using SwingTable = std::span<const SwingStep>;

extern const std::array<SwingStep, 9> Ne531nSwingTable;
extern const std::array<SwingStep, 60> Op42fzSwingTable;

// The row that serves freq: the first whose bound reaches it; none above the
// last bound.
const SwingStep* swingStepFor(SwingTable table, float freq);

// Sets swingLimit from freq by the table; above its last bound swingLimit is
// left as it was.
void lookupSwingLimit(DesignRecord& record, SwingTable table);

}  // namespace kelvoran
