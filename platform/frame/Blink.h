// The blink phase of blinking text and the input cursor.
#pragma once

#include <cstdint>

namespace kelvoran {

// Blinking text and the blinking cursor change phase every 266 ms, as the
// colour text hardware did (16 frames at 60 Hz).
inline constexpr std::uint64_t blinkPhaseMs = 266;

// Whether blinking things are shown (foregrounds, cursor) at a time in ms.
inline bool blinkOn(std::uint64_t ms) {
  return (ms / blinkPhaseMs) % 2 == 0;
}

// The milliseconds from a time to the next change of the blink phase (1 or more).
inline int msToNextBlinkEdge(std::uint64_t ms) {
  return static_cast<int>(blinkPhaseMs - ms % blinkPhaseMs);
}

}  // namespace kelvoran
