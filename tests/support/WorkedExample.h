// The worked example's design record, shared by the tests and the bench.
#pragma once

#include "model/DesignRecord.h"

namespace kelvoran::testing {

// The worked example as the form accepts it: 1 kHz, 10 V pk-pk in, 15 V
// rails, a trigger point of 2 V and 5 % resistors, on the op-amp and with the
// swing limit given.
inline DesignRecord workedExample(const char* ic1 = "NE531N", float swingLimit = 26,
                                  double selection = 1) {
  DesignRecord r;
  r.selection = selection;
  r.ic1 = ic1;
  r.freq = 1000;
  r.vin = 10;
  r.vcc = 15;
  r.trig = 2;
  r.tolerance = 5;
  r.swingLimit = swingLimit;
  return r;
}

}  // namespace kelvoran::testing
