#pragma once

#include "model/Session.h"

namespace kelvoran {

// Opens the graphics page and draws the fixed schematic of the trigger with
// its frame and value box. Nothing when menuFlag is "TRUE".
void drawInvertingSchematic(Session& session);
void drawNoninvertingSchematic(Session& session);

}  // namespace kelvoran
