// The two op-amps the program designs with: what the form offers for each,
// its swing table, and its own dynamics (gain, speed, output, input errors).
#pragma once

#include <array>
#include <string_view>

#include "model/SwingTables.h"

namespace kelvoran {

// How the op-amp itself behaves, typical figures at 25 degrees C on +-15 V:
// the open-loop gain and its single dominant pole (gainBandwidth / openLoopGain),
// the largest rate the output moves at, the output's own resistance, and the
// input's offset voltage and bias current. A Schmitt trigger runs the part
// without negative feedback, as a comparator.
struct OpAmpDynamics {
  double openLoopGain = 0;      // V/V at DC
  double gainBandwidth = 0;     // Hz, the gain-bandwidth product
  double slewRate = 0;          // V/s
  double outputResistance = 0;  // ohms
  double inputOffset = 0;       // V
  double inputBias = 0;         // A
};

// One of the two op-amps the form chooses between by frequency, with
// everything the program knows of it: the supply range the form offers and
// the limit it puts on the input signal, its swing table, the headroom of its
// output swing and the name of its supply on the result (volts).
struct OpAmpProfile {
  std::string_view ic1;           // part number stored in the record
  float freqMax;                  // highest frequency it serves, Hz
  float vccMax;                   // largest supply rail offered
  float inputLimit;               // input limit per rail; vin may be twice this pk-pk
  float vinThreshold;             // vin from which vccMin follows vin
  double vccMinAboveVin;          // vccMin = vin + this when vin >= vinThreshold
  float vccMinBelowThreshold;     // vccMin when vin < vinThreshold
  SwingTable swingTable;          // largest output swing by frequency
  double swingHeadroom;           // vout = (vcc - this) x 2, before the swing limit
  std::string_view supplyLabel;   // the supply row's label on the results panel
  OpAmpDynamics dynamics;         // how fast and how exactly it switches
  std::string_view dynamicsCase;  // the case the dynamics describe, for the reports
};

// The NE531N up to 2 MHz, then the OP-42FZ up to 112 MHz.
extern const std::array<OpAmpProfile, 2> OpAmpProfiles;

// The op-amp for an accepted frequency: the first whose freqMax reaches it.
const OpAmpProfile& chooseOpAmp(float freq);

// The op-amp whose part number is exactly ic1, or nothing.
const OpAmpProfile* findOpAmp(std::string_view ic1);

// The case the dynamics of the op-amp named ic1 describe; "as given" for a
// part that is not one of the two.
std::string_view dynamicsCaseOf(std::string_view ic1);

// The smallest supply rail offered for an accepted input signal: from the
// op-amp's threshold rule (the sum formed in double, then stored as a single),
// raised to vccMax once it reaches inputLimit.
float supplyMinimum(const OpAmpProfile& opAmp, float vin);

}  // namespace kelvoran
