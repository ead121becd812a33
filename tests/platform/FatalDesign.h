// A design typed into the program on a pseudo-terminal until a fatal error
// stops it, for the tests of how such an error ends the program.
#pragma once

#include <string>

#include "tests/support/VtermSession.h"

namespace kelvoran::testing {

// From the main menu, types the worked example's noninverting design at 5 %
// and waits until the fatal error that stops it (a value file missing or
// broken) asks for a key; false when it never does.
inline bool typeDesignUntilFatalError(VtermSession& s) {
  for (const char* entry : {"2\r", "1000\r", "10\r", "15\r", "2\r", "5\r"}) {
    s.type(entry);
    s.settle(60ms);
  }
  return s.waitUntil(
      [&] { return s.screenText().find("Hit any key to return to system") != std::string::npos; });
}

}  // namespace kelvoran::testing
