// The colour registers of a sixel string, made exact for the pixels it draws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kelvoran {

// Rewrites each colour register `sixels` defines ("#n;2;r;g;b", in per cent)
// as the nearest per cent of the pixels' colour it stands for (the one within
// one per cent of it); false when a colour of the `count` RGB pixels has no
// register of its own.
bool exactSixelRegisters(const std::uint8_t* rgb, std::size_t count, std::string& sixels);

}  // namespace kelvoran
