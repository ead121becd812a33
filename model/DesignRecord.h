// The design record: every value of the design in progress, with its type
// and unit.
#pragma once

#include <string>

namespace kelvoran {

// Everything about the design in progress. The main loop owns the one
// instance and resets it at the top of every pass; each operation reads and
// writes the fields named for it, in the fixed order of a pass.
struct DesignRecord {
  double selection = 0;  // numeric value of the main-menu entry: 1, 2, 3 or other
  std::string menuFlag;  // "TRUE" once the user typed M on the form
  std::string ic1;       // "NE531N" or "OP-42FZ"
  float freq = 0;        // frequency of operation, Hz (rescaled by the results panel)
  float vin = 0;         // input signal, volts peak-to-peak
  float vcc = 0;         // positive supply rail, volts
  float trig = 0;        // trigger point on the input signal, volts
  float tolerance = 0;   // resistor tolerance in percent, as typed
  float swingLimit = 0;  // largest output swing of the op-amp at freq, V pk-pk
  float vout = 0;        // computed output swing, V pk-pk
  float r1Target = 0;    // exact resistance wanted for R1, ohms
  float r2Target = 0;    // exact resistance wanted for R2, ohms
  float r1 = 0;          // standard resistance chosen for R1, ohms (rescaled by the panel)
  float r2 = 0;          // standard resistance chosen for R2, ohms (rescaled by the panel)

  // Sets every number to 0 and every text to empty.
  void reset() { *this = DesignRecord{}; }
};

}  // namespace kelvoran
