// The session: the one context a pass of the main loop works on.
#pragma once

#include <memory>

#include "model/DesignRecord.h"
#include "ports/Drive.h"
#include "ports/Keyboard.h"
#include "screen/Screens.h"

namespace kelvoran {

// The one context every operation of a pass works on: the design record, the
// two screens, the keyboard with its beep, and the drive the value files are
// read from. There are no globals.
struct Session {
  DesignRecord record;
  Screens& screens;
  Keyboard& keyboard;
  Drive& drive;
  // The value file as the value search of this pass read it, for the design
  // check to search again without opening it a second time.
  std::unique_ptr<RecordFile> valuesRead = nullptr;

  TextScreen& text() { return screens.text; }
  GraphicsPage& page() { return screens.page; }
};

}  // namespace kelvoran
