#include "present/Schematics.h"

namespace kelvoran {

void drawInvertingSchematic(Session&) {}
void drawNoninvertingSchematic(Session&) {}

}  // namespace kelvoran
