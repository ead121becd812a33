// The built-in op-amps as part profiles, and a part's output levels.
#include "design/PartProfile.h"

#include <algorithm>

#include "screen/NumberFormat.h"

namespace kelvoran {

PartProfile partFromProfile(const OpAmpProfile& opAmp) {
  PartProfile part;
  part.name = std::string(opAmp.ic1);
  part.supplyMinimum = 2 * shortestDecimal(opAmp.vccMinBelowThreshold);
  part.supplyMaximum = 2 * shortestDecimal(opAmp.vccMax);
  const double inputHeadroom = shortestDecimal(opAmp.vccMax) - shortestDecimal(opAmp.inputLimit);
  part.inputNegativeHeadroom = inputHeadroom;
  part.inputPositiveHeadroom = inputHeadroom;
  part.outputNegativeHeadroom = opAmp.swingHeadroom;
  part.outputPositiveHeadroom = opAmp.swingHeadroom;
  part.swingTable.assign(opAmp.swingTable.begin(), opAmp.swingTable.end());
  part.dynamics = opAmp.dynamics;
  return part;
}

std::optional<OutputLevels> outputLevelsOf(const PartProfile& part, double freq, double vcc,
                                           double vee) {
  OutputLevels levels{vcc - part.outputPositiveHeadroom, vee + part.outputNegativeHeadroom};
  if (part.swingTable.empty()) return levels;
  const SwingStep* step = swingStepFor(part.swingTable, static_cast<float>(freq));
  if (!step) return std::nullopt;
  const double mid = (vcc + vee) / 2, half = shortestDecimal(step->swing) / 2;
  levels.voh = std::min(levels.voh, mid + half);
  levels.vol = std::max(levels.vol, mid - half);
  return levels;
}

}  // namespace kelvoran
