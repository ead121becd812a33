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

  // Sounds the machine's short beep.
  virtual void beep() = 0;

  // False when keyboard input or screen output is redirected.
  virtual bool interactive() const = 0;
};

}  // namespace kelvoran
