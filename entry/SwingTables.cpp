#include "entry/SwingTables.h"

namespace kelvoran {

const std::array<SwingStep, 9> Ne531nSwingTable{};
const std::array<SwingStep, 60> Op42fzSwingTable{};

void lookupSwingLimit(DesignRecord&, SwingTable) {}

}  // namespace kelvoran
