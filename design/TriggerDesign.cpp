#include "design/TriggerDesign.h"

namespace kelvoran {

void designInverting(Session&) {}
void designNoninverting(Session&) {}
std::string valueFileFor(float) { return "C:\\KELVORAN\\1RESARY.DAT"; }

}  // namespace kelvoran
