// The keyboard, the beep and the display's presenting as the core sees them.
#pragma once

#include <cstdint>
#include <functional>

#include "Key.h"

namespace kelvoran {

struct Screens;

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

  // Work that readies what comes later (the display's drawing, a design
  // worked out ahead), done once the screens are next presented, while the
  // user reads them; it replaces work handed over before and not yet done. A
  // keyboard whose display needs no such readying drops it.
  virtual void prepareWhileReading(std::function<void()> work) { (void)work; }

  // Gets ready to show pages like the one `sample` shows, drawn for the
  // purpose and never shown.
  virtual void preparePage(const Screens& sample) { (void)sample; }

  // Gets ready to present `first` and then `then`: screens drawn ahead of
  // time, never shown, that the core expects to present next, in that
  // order. Presenting other screens instead costs nothing more.
  virtual void rehearse(const Screens& first, const Screens& then) {
    (void)first;
    (void)then;
  }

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
