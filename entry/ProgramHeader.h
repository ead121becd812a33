// The header row the main menu and the parameter form share.
#pragma once

#include <string_view>

namespace kelvoran {

// The program's name on row 2 of the main menu and the form, in bright white
// on blue (the form's instruction line then scrolls it up to row 1).
inline constexpr std::string_view programHeader =
    "                         YOLT - SCHMITT TRIGGER OP-AMP                          ";

}  // namespace kelvoran
