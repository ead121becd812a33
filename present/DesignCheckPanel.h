// The design check in the side panel beside the result page.
#pragma once

#include "design/DesignCheck.h"
#include "model/Session.h"

namespace kelvoran {

// Checks the design that the value search has just finished, `input` as
// checkInputFrom made it from the record, and puts the check and the
// hysteresis loop into the side panel; the page stays as it is, and so do
// the record and `input` unless the best pair takes the place of the nearest
// values (checkRecordedDesign). Gives the check.
DesignCheck showDesignCheck(Session& session, CheckInput& input);

// Fills the side panel with a design's check: the title "DESIGN CHECK", the
// figures in yellow on black in the screens' number format, the warnings,
// and the hysteresis loop in the rows left below them.
void fillDesignCheckPanel(SidePanel& panel, const CheckInput& input, const DesignCheck& check);

}  // namespace kelvoran
