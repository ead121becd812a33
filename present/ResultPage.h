// One design from the filled form to its result page, for the program and
// for kelvoran-design alike.
#pragma once

#include <functional>
#include <optional>

#include "design/DesignCheck.h"
#include "model/Session.h"
#include "present/TriggerKinds.h"

namespace kelvoran {

// A design as its result page shows it.
struct DesignResult {
  DesignRecord record;  // as the value search left it, before the panel rescales
  CheckInput input;
  DesignCheck check;
};

// Changes made to the check's input before the one check runs (the program
// makes none).
using CheckInputAdjusting = std::function<void(CheckInput&)>;

// Designs the trigger on the record the form filled and shows the result: the
// computing notice and the design, the schematic, the design check beside it
// (of the input as checkInputFrom makes it, then `adjusting` changes it) and
// the results panel, which waits for Enter. Nothing after the design when
// the user left the form with M.
std::optional<DesignResult> showResult(Session& session, const TriggerKind& kind,
                                       const CheckInputAdjusting& adjusting = {});

// Opens the graphics page and draws the trigger type's schematic with its
// frame and value box. Nothing when menuFlag is "TRUE".
void drawSchematic(Session& session, const TriggerKind& kind);

}  // namespace kelvoran
