// The characters a terminal draws for the code page's codes and for the page's symbols.
#pragma once

#include <cstdint>

namespace kelvoran {

// What a terminal draws for one character: a character of the terminal's
// locale, or the VT100 name of a line-drawing character, which the terminal's
// own line-drawing set stands in for (TerminalCodes::useLineDrawing).
struct TerminalGlyph {
  wchar_t ch = L' ';
  bool lineDrawing = false;
};

// The glyph for a code page 437 code. In a UTF-8 locale it is the code's
// Unicode character; otherwise ASCII as it stands, the box drawing and block
// characters as line-drawing characters, and '?' for the rest. Never a
// control character.
TerminalGlyph cp437Glyph(std::uint8_t code, bool utf8);

// The glyph for a symbol of the page's drawing: in a UTF-8 locale the symbol
// itself (a control character replaced by a blank); otherwise the lines as
// line-drawing characters and the rest as ASCII.
TerminalGlyph symbolGlyph(char32_t symbol, bool utf8);

}  // namespace kelvoran
