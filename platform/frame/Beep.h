// The machine's short beep as a tone, for the devices that sound it.
#pragma once

namespace kelvoran {

// A quarter second of an 800 Hz square wave.
inline constexpr int beepHz = 800;
inline constexpr int beepMs = 250;

}  // namespace kelvoran
