// The keyboard, the beep and the display's presenting as the core sees them.
#pragma once

#include "Key.h"

namespace kelvoran {

// The keyboard and the beep as the core sees them. A device implements this;
// before it blocks for a key it presents the screens as they are now.
class Keyboard {
 public:
  virtual ~Keyboard() = default;

  // Presents the current screens and blocks until the next key. Throws
  // ProgramEnd when the input is gone (end of input, hang-up, window closed).
  virtual Key waitKey() = 0;

  // Shows the screens as they are now, without waiting for a key. The core
  // calls it before it waits on anything else (a value file that may be slow
  // to open or read), so that the frame it has drawn is seen meanwhile. A
  // keyboard without a display of its own does nothing.
  virtual void present() {}

  // Sounds the machine's short beep.
  virtual void beep() = 0;

  // False when keyboard input or screen output is redirected.
  virtual bool interactive() const = 0;

  // Throws ProgramEnd when the program was asked to end (a signal, the
  // terminal or the window closed) while no key was awaited. Cheap: it looks
  // only at what the device already knows or has queued, so that a long step
  // can call it as it goes.
  virtual void checkEnding() {}
};

}  // namespace kelvoran
