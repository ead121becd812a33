// The page a whole design shows, from the scripted device: what a terminal
// that shows pixels must show, pixel for pixel.
#pragma once

#include <string>
#include <vector>

#include "app/Program.h"
#include "platform/drive/DriveFolder.h"
#include "platform/scripted/ScriptedDevice.h"
#include "tests/support/PagePixels.h"

namespace kelvoran::testing {

// The keys of an inverting design from the title screen to the result's
// prompt: 1 kHz, 10 V peak to peak, 15 V rails, 2 V trigger, 5 %.
inline const std::vector<std::string>& designEntries() {
  static const std::vector<std::string> entries = {"\r",   "1\r", "1000\r", "10\r",
                                                   "15\r", "2\r", "5\r"};
  return entries;
}

// The page's pixels while the program waits at the end of the typed text.
inline Pixels pageAfter(const std::string& text) {
  Screens screens;
  ScriptedDevice device(screens, typed(text));
  DriveFolder drive(KELVORAN_BUNDLED_DRIVE_C);
  Pixels last;
  device.onWait = [&](const Screens& s, std::size_t) {
    if (s.pageShown()) last = pixelsOf(s.page);
  };
  runProgram(screens, device, drive);
  return last;
}

// All the design's entries as one text.
inline std::string designText() {
  std::string text;
  for (const std::string& entry : designEntries()) text += entry;
  return text;
}

}  // namespace kelvoran::testing
