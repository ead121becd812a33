#pragma once

// What a finished design does: the trip points that the chosen resistors and
// the real output swing give, their error, their spread over the resistor
// tolerance, the warnings, and the standard pair that would meet the trigger
// point with that swing. Pure arithmetic in double precision; the value file
// is searched by the caller (DesignCheckSearch.h).

#include <optional>
#include <string>
#include <vector>

namespace kelvoran {

enum class TriggerType { inverting, noninverting };

// The design as the value search leaves it (resistors before the results
// panel rescales them), in ohms and volts.
struct CheckInput {
  TriggerType type = TriggerType::inverting;
  double r1 = 0, r2 = 0;              // standard values chosen
  double r1Target = 0, r2Target = 0;  // exact values wanted
  double vout = 0;                    // output swing, V pk-pk
  double vin = 0;                     // input signal, V pk-pk
  double trig = 0;                    // asked trigger point
  double tolerance = 0;               // percent, as typed
  std::optional<double> lastValue;    // the value file's last value, when known
};

// The least and greatest trip point over the resistor corners.
struct Spread {
  double low = 0;
  double high = 0;
};

// The standard pair for the asked trigger point with the real swing.
struct StandardPair {
  enum class Outcome {
    found,        // r1, r2 and vth hold the pair
    unreachable,  // the swing cannot reach the trigger point (reason says why)
    notSearched,  // the value file could not give it (reason says why)
  };
  Outcome outcome = Outcome::notSearched;
  double r1 = 0, r2 = 0;
  std::optional<double> vth;  // its trip point, when it has one
  bool sameAsDesign = false;  // the design's own pair already is this pair
  std::string reason;
};

// The targets the search looks for: the nearest standard value to each.
struct PairTargets {
  bool reachable = false;
  double r1 = 0, r2 = 0;
  bool keepR2 = false;  // R2' is the design's R2 itself, not searched
  std::string reason;   // why not, when not reachable
};

struct DesignCheck {
  double vsat = 0;                    // saturation, vout / 2
  double t = 0;                       // the value file's tolerance as a fraction
  std::optional<double> vth;          // trip points +-vth; none when they mean nothing
  double errorVolts = 0;              // vth - trig
  double errorPercent = 0;            // the same against trig, per cent
  double hysteresis = 0;              // 2 vth
  Spread spread;                      // vth over the resistor corners
  StandardPair pair;                  // filled by completePair
  std::vector<std::string> warnings;  // plain sentences, code page 437
};

// The tolerance of the value file a typed tolerance selects: 5 and 10 per
// cent have their own files, everything else takes the 1 % file.
double fileTolerance(double tolerance);

// The upper trip point of a trigger: inverting vsat R2 / (R1 + R2),
// noninverting vsat R1 / R2; none when the divisor is 0.
std::optional<double> tripPoint(TriggerType type, double vsat, double r1, double r2);

// The trip point, its error, the hysteresis, the spread and the warnings of a
// design; the pair is left for completePair.
DesignCheck checkDesign(const CheckInput& input);

// What to search the value file for: inverting, R2' near k T and R1' near
// (1 - k) T with k = trig / vsat and T = r1Target + r2Target; noninverting,
// R2' = R2 and R1' near R2 trig / vsat.
PairTargets pairTargets(const CheckInput& input);

// The pair found for the targets, with its trip point and whether it is the
// design's own.
StandardPair completePair(const CheckInput& input, double r1, double r2);

}  // namespace kelvoran
