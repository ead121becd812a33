// The best pair in the place of nearest values that miss the trigger point,
// and the sentence that says so.
#include "design/PairInUse.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "screen/Cp437.h"

namespace kelvoran {

namespace {

// A figure with an SI prefix as an engineer reads it: "0.468 V", "31.9 mV",
// "270 kOhm" (with the ohm sign). Tenths of the unit keep it with a leading
// zero; otherwise the prefix leaves 1 to 999 before the point. `format`
// prints the scaled figure.
std::string siFigure(double value, std::string_view unit, const char* format) {
  struct Prefix {
    double scale;
    std::string_view name;
  };
  static constexpr Prefix prefixes[] = {{1e9, "G"},  {1e6, "M"},    {1e3, "k"},  {1, ""},
                                        {1e-3, "m"}, {1e-6, micro}, {1e-9, "n"}, {1e-12, "p"}};
  const double size = std::abs(value);
  std::size_t chosen = 3;  // no prefix
  if (!(size >= 0.1 && size < 1)) {
    chosen = std::size(prefixes) - 1;
    for (std::size_t i = 0; i < std::size(prefixes); ++i) {
      if (size >= prefixes[i].scale) {
        chosen = i;
        break;
      }
    }
  }
  char text[32];
  std::snprintf(text, sizeof text, format, value / prefixes[chosen].scale);
  return std::string(text) + " " + std::string(prefixes[chosen].name) + std::string(unit);
}

std::string volts(double value) {
  return siFigure(value, "V", "%#.3g");
}

// Standard values as they are listed: 12 k, 8.2 k, 30.1 k.
std::string ohms(double value) {
  return siFigure(value, ohm, "%.4g");
}

}  // namespace

bool bestPairReplaces(const CheckInput& in, const DesignCheck& check) {
  if (!check.vth || check.pair.outcome != StandardPair::Outcome::found) return false;
  const bool reachable = !(in.circuit->tripsWithinSwing && check.vsat <= in.trig);
  // A miss of the tolerance itself stands: within a billionth of trig, as
  // the search counts trip points equally near, it is the tolerance.
  const double miss = std::abs(*check.vth - in.trig);
  const double allowed = (check.t + 1e-9) * in.trig;
  return reachable && miss > allowed && std::abs(check.pair.errorVolts) < miss;
}

DesignCheck checkBestPairInstead(CheckInput& in, const DesignCheck& nearest) {
  const NearestValues replaced{in.r1, in.r2, *nearest.vth, nearest.errorPercent};
  StandardPair pair = nearest.pair;
  pair.sameAsDesign = true;
  in.r1 = pair.r1;
  in.r2 = pair.r2;
  DesignCheck check = checkDesign(in);
  check.pair = pair;
  check.replaced = replaced;
  char percent[16];
  std::snprintf(percent, sizeof percent, "%+.1f %%", replaced.errorPercent);
  check.notes.push_back("The nearest values " + ohms(replaced.r1) + " and " + ohms(replaced.r2) +
                        " trip at " + volts(replaced.vth) + " (" + percent +
                        "): the best pair is used.");
  return check;
}

}  // namespace kelvoran
