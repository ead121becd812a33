// The line input every prompt reads with, on the text screen or the page's
// text grid.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "TextGrid.h"
#include "ports/Keyboard.h"

namespace kelvoran {

// Prints the prompt at the cursor, lets the user edit one line (at most 255
// characters) with the editing keys, and returns its item once Enter gives an
// acceptable line. A line the item rules reject is answered by "Redo from
// start" and read again. Ctrl+C or Ctrl+Break writes "*Break*" after the typed
// text and throws ProgramEnd::breakKey().
std::string readLine(TextGrid& grid, Keyboard& keyboard, std::string_view prompt);

// The item of an edited line, or nothing when the line is rejected (an
// unquoted comma, or characters after a closing quote).
std::optional<std::string> lineItem(std::string_view line);

}  // namespace kelvoran
