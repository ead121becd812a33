// ALSA kept from printing on standard error.
#pragma once

namespace kelvoran {

// Stops ALSA, where SDL's audio has loaded it, from printing its own errors on
// standard error (eight lines for a machine without a sound card at the first
// beep); the beep then fails silently, as it should. Never loads ALSA itself.
void quietAlsa();

}  // namespace kelvoran
