// The line symbols of the page in symbols: which arms each one has, and the
// symbol that joins a set of arms.
#pragma once

#include <cstdint>

namespace kelvoran {

// The arms of a line symbol, from the middle of its cell to an edge.
inline constexpr unsigned armUp = 1;
inline constexpr unsigned armRight = 2;
inline constexpr unsigned armDown = 4;
inline constexpr unsigned armLeft = 8;

// The symbol whose arms are `arms` (a set of the arms above): `─ │`, the corners,
// tees and cross, and the half lines `╴ ╶ ╵ ╷` of a line that ends; 0 for
// no arms.
char32_t joiningSymbol(unsigned arms);

// The arms of a symbol drawn with them; 0 for any other.
unsigned symbolArms(char32_t symbol);

// The slanted strokes, the ring and the dot.
inline constexpr char32_t fallingStroke = U'╲';
inline constexpr char32_t risingStroke = U'╱';
inline constexpr char32_t ringSymbol = U'○';
inline constexpr char32_t dotSymbol = U'●';

}  // namespace kelvoran
