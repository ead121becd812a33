#pragma once

#include <cstdint>

namespace kelvoran {

// What a terminal draws for one character: a character of the terminal's
// locale, or a letter of its line-drawing set.
struct TerminalGlyph {
  wchar_t ch = L' ';
  bool lineDrawing = false;
};

// The glyph for a code page 437 code. In a UTF-8 locale it is the code's
// Unicode character; otherwise ASCII as it stands, the box drawing and block
// characters from the terminal's line-drawing set, and '?' for the rest.
// Never a control character. Needs the ncurses screen (for the ACS table).
TerminalGlyph cp437Glyph(std::uint8_t code, bool utf8);

// The glyph for a Unicode symbol chosen for a drawn cell, with control
// characters replaced by a blank.
TerminalGlyph symbolGlyph(char32_t symbol);

}  // namespace kelvoran
