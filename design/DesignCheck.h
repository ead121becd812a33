// What a finished design does: the trip points that the chosen resistors and
// the real output swing give, their error, their spread over the resistor
// tolerance, the warnings, and the best standard pair for the trigger point
// with that swing. Pure arithmetic in double precision; the value file
// is searched by the caller (DesignCheckSearch.h).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "design/SwitchingPrediction.h"
#include "design/TriggerCircuit.h"
#include "model/OpAmpProfile.h"

namespace kelvoran {

// The design as the value search leaves it (resistors before the results
// panel rescales them), in ohms and volts.
struct CheckInput {
  const TriggerCircuit* circuit = &invertingCircuit;
  double r1 = 0, r2 = 0;              // standard values chosen
  double r1Target = 0, r2Target = 0;  // exact values wanted
  double vout = 0;                    // output swing, V pk-pk
  double vin = 0;                     // input signal, V pk-pk
  double trig = 0;                    // asked trigger point
  double tolerance = 0;               // percent, as typed
  std::optional<double> lastValue;    // the value file's last value, when known
  double freq = 0;                    // Hz
  std::string_view opAmp;             // the op-amp's part number
  OpAmpDynamics dynamics;             // its dynamics, or the figures given instead
  double sourceOhms = 0;              // the input's source, in series with R1 where it drives R1
};

// The least and greatest trip point over the resistor corners.
struct Spread {
  double low = 0;
  double high = 0;
};

// The divider currents a best pair may draw, in amperes: inverting vsat /
// (R1 + R2) at saturation, noninverting trig / R1 at the trip point.
constexpr double pairCurrentLow = 20e-6, pairCurrentHigh = 80e-6;
constexpr double pairCurrentAimed = 40e-6;

// The best standard pair for the asked trigger point with the real swing.
struct StandardPair {
  enum class Outcome {
    found,        // the figures below hold the pair
    noneInBand,   // no pair of the file draws a current in the band
    notSearched,  // the value file could not give it (reason says why)
  };
  Outcome outcome = Outcome::notSearched;
  double r1 = 0, r2 = 0;
  double vth = 0;             // its trip point
  double errorVolts = 0;      // vth - trig
  double errorPercent = 0;    // the same against trig, per cent
  double current = 0;         // its divider current, amperes
  bool sameAsDesign = false;  // the design's own pair is this pair
  std::string reason;
};

// The nearest values of a design whose best pair took their place.
struct NearestValues {
  double r1 = 0, r2 = 0;
  double vth = 0;           // their trip point
  double errorPercent = 0;  // its error against trig, per cent
};

// The trip points +-vth of the chosen resistors with the real swing, and
// what follows from them.
struct TripPoint {
  double vth = 0;
  double errorVolts = 0;    // vth - trig
  double errorPercent = 0;  // the same against trig, per cent
  double hysteresis = 0;    // 2 vth
  Spread spread;            // vth over the resistor corners
};

struct DesignCheck {
  double vsat = 0;                     // saturation, vout / 2
  double t = 0;                        // the value file's tolerance as a fraction
  std::optional<TripPoint> trip;       // none when the trip points mean nothing
  StandardPair pair;                   // filled by bestPair
  std::optional<Switching> switching;  // where the output crosses zero; none without trip points
  std::vector<std::string> warnings;   // plain sentences, code page 437
  // Where the nearest values missed the trigger point and the best pair is
  // used instead (PairInUse.h): those values, and the sentence that says so
  // among the notes, which tell what the design did and warn of nothing.
  std::optional<NearestValues> replaced;
  std::vector<std::string> notes;

  // True when the design has anything to warn of: a swing that cannot reach
  // the trigger point, a resistor of 0 ohms, a target above the value file's
  // last value, trip points with no meaning, an output that never (or within
  // the tolerance may never) switches.
  bool hasWarning() const { return !warnings.empty(); }
};

// R1 as the circuit sees it: with the source's resistance where the input
// drives R1.
double r1Seen(const CheckInput& input);

// The tolerance, as a fraction, of the value file a typed tolerance selects.
double fileTolerance(double tolerance);

// The trip point, its error, the hysteresis, the spread and the warnings of a
// design; the pair is left for bestPair.
DesignCheck checkDesign(const CheckInput& input);

// Over every ordered pair of the positive values, those whose divider
// current lies between pairCurrentLow and pairCurrentHigh, the one whose trip
// point with the real swing is nearest trig; of two equally near (within a
// billionth of trig), the one whose current is nearer pairCurrentAimed, then
// the first found in the order of the values. The values ascend, as a value
// file's do; the search bisects them for each R1 (BestPair.cpp), relying on
// the circuit's divider current falling (or staying) and its trip point
// moving one way only as R2 grows. `pace`, when given, is called between R1s
// now and then, so that a caller can stop a long search.
StandardPair bestPair(const CheckInput& input, const std::vector<double>& values,
                      const std::function<void()>& pace = {});

}  // namespace kelvoran
