// The design beyond the form: its values held against the part, then the
// circuit, its standard values and its check.
#include "batch/ThresholdRun.h"

#include "batch/BatchDesign.h"
#include "design/ReadableFigure.h"
#include "design/StandardValues.h"
#include "design/TriggerDesign.h"
#include "design/ValueFiles.h"
#include "entry/ParameterChecks.h"
#include "screen/NumberFormat.h"

namespace kelvoran {

namespace {

std::string volts(double value) {
  return readableFigureUtf8(value, "V");
}

std::string hertz(double value) {
  return readableFigureUtf8(value, "Hz");
}

// The value file's values as the shortest decimals of their singles.
std::vector<double> valuesOf(Drive& drive, const std::string& path) {
  std::vector<double> values;
  for (float value : readValueFile(drive, path)) values.push_back(shortestDecimal(value));
  return values;
}

}  // namespace

std::variant<ThresholdResult, std::string> designWithThresholds(
    const BatchOptions& options, const std::optional<PartProfile>& part, Drive& drive) {
  ThresholdResult result;
  result.kind = options.kind;
  result.freq = *options.freq;
  result.vin = *options.vin;
  result.supplies.vcc = *options.vcc;
  result.supplies.vee = options.vee ? *options.vee : -*options.vcc;

  if (part) {
    if (!(result.freq > 0)) return std::string("--freq must be above 0 Hz");
    result.part = *part;
    result.partFromFile = true;
  } else {
    if (auto failure = checkFrequency(toSingle(result.freq))) return trimmed(failure->message);
    result.part = partFromProfile(chooseOpAmp(toSingle(result.freq)));
  }
  result.dynamicsGiven = adjustDynamics(result.part.dynamics, adjustmentsFrom(options));
  const Supplies& s = result.supplies;
  const PartProfile& p = result.part;
  if (!(result.vin > 0)) return std::string("--vin must be above 0 V pk-pk");
  if (!(s.vee < s.vcc)) return "--vee " + volts(s.vee) + " must lie below --vcc " + volts(s.vcc);
  if (s.vee > 0) return "--vee must be 0 or below, not " + volts(s.vee);
  const double span = s.vcc - s.vee;
  if (span < p.supplyMinimum || span > p.supplyMaximum) {
    return "the " + p.name + " runs on " + volts(p.supplyMinimum) + " to " +
           volts(p.supplyMaximum) + " in all, not on the " + volts(span) + " between the rails";
  }
  result.vinMid = options.vinMid ? *options.vinMid : (s.vcc + s.vee) / 2;
  result.asked = options.trig ? Thresholds{*options.trig, -*options.trig}
                              : Thresholds{*options.vthHigh, *options.vthLow};
  const double lowest = s.vee + p.inputNegativeHeadroom, highest = s.vcc - p.inputPositiveHeadroom;
  for (double threshold : {result.asked.high, result.asked.low}) {
    if (threshold < lowest || threshold > highest) {
      return "the threshold " + volts(threshold) + " lies outside the " + p.name +
             "'s input range of " + volts(lowest) + " to " + volts(highest);
    }
  }
  const std::optional<OutputLevels> levels = outputLevelsOf(p, result.freq, s.vcc, s.vee);
  if (!levels) {
    return "the " + p.name + "'s swing table ends at " + hertz(p.swingTable.back().bound) +
           ", below " + hertz(result.freq);
  }
  auto sized = sizeThresholdCircuit(options.kind->circuit.inverts, s, *levels, result.asked);
  if (const auto* reason = std::get_if<std::string>(&sized)) return *reason;
  const SizedCircuit& circuit = std::get<SizedCircuit>(sized);

  const float typed = options.tolerance ? toSingle(*options.tolerance) : 0.0f;
  result.tolerance = seriesTolerance(typed);
  result.valueFile = valueFileFor(typed);
  result.problem = {circuit.wiring, s, *levels, result.asked, result.tolerance / 100.0};
  result.targets = circuit.targets;
  const std::vector<double> values = valuesOf(drive, result.valueFile);
  result.choice = chooseSet(result.problem, result.targets, values);
  result.check = checkThresholds(result.problem, result.choice, result.input(), p);
  return result;
}

}  // namespace kelvoran
