// An op-amp or comparator as kelvoran-design takes it from a part file or
// from the built-in profiles: its supply span, input range, output headroom,
// swing table and dynamics, and the output levels it gives on two rails.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/OpAmpProfile.h"

namespace kelvoran {

struct PartProfile {
  std::string name;
  double supplyMinimum = 0;           // least total supply, vcc - vee, V
  double supplyMaximum = 0;           // greatest total supply, V
  double inputNegativeHeadroom = 0;   // the input may come this near the negative rail, V
  double inputPositiveHeadroom = 0;   // and this near the positive rail, V
  double outputNegativeHeadroom = 0;  // the low output stays this far above the negative rail, V
  double outputPositiveHeadroom = 0;  // the high output stays this far below the positive rail, V
  std::vector<SwingStep> swingTable;  // optional: largest pk-pk swing by frequency
  OpAmpDynamics dynamics;
};

// The output's two levels on a supply, V.
struct OutputLevels {
  double voh = 0, vol = 0;
};

// A built-in op-amp in the part file's terms: the total supply from twice
// the least rail the form offers to twice the largest; the input reaching
// its limit at the largest rail, so within vccMax - inputLimit of each rail;
// the output within the swing headroom of each rail.
PartProfile partFromProfile(const OpAmpProfile& opAmp);

// The output levels at freq on the rails vcc and vee: the swing table's
// pk-pk centred on the rails' midpoint, each level held within its rail's
// headroom; without a swing table, the headrooms alone. None above the swing
// table's last bound.
std::optional<OutputLevels> outputLevelsOf(const PartProfile& part, double freq, double vcc,
                                           double vee);

}  // namespace kelvoran
