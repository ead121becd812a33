// Another program's text made safe to show on a terminal.
#pragma once

#include <string>
#include <string_view>

namespace kelvoran {

// Another program's text made safe to show on a terminal: printable ASCII
// and well-formed UTF-8 of printable characters as they are, every other
// byte (control characters, DEL, C1 controls, broken UTF-8) as \xHH.
std::string visibleText(std::string_view text);

}  // namespace kelvoran
