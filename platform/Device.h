// What the program asks of a display and keyboard, whichever realises them.
#pragma once

#include <memory>

#include "ports/Keyboard.h"
#include "screen/ProgramEnd.h"
#include "screen/Screens.h"

namespace kelvoran {

// A realisation of the displays and the keyboard. It reads the screens it was
// opened on and presents them whenever the program waits for a key.
class Device : public Keyboard {
 public:
  // Every device shows the screens as they are now when asked (see Keyboard).
  void present() override = 0;

  // Restores everything the device changed (terminal modes, window) and shows
  // the end's message where the user still sees it, e.g. on standard error.
  virtual void finish(const ProgramEnd& end) = 0;
};

}  // namespace kelvoran
