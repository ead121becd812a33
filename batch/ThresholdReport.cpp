// The text and the JSON of a design beyond the form.
#include "batch/ThresholdReport.h"

#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "batch/DynamicsReport.h"
#include "batch/JsonFigure.h"
#include "batch/SimulationReport.h"
#include "batch/SwitchingJson.h"
#include "design/ReadableFigure.h"
#include "screen/Cp437.h"

namespace kelvoran {

namespace {

using Json = nlohmann::ordered_json;

std::string readable(double value, std::string_view unit) {
  return readableFigureUtf8(value, unit);
}

// " (+1.2 %)" against what was asked; nothing where that was 0 V.
std::string signedPercent(std::optional<double> value) {
  if (!value) return "";
  const double shown = std::abs(*value) < 1e-9 ? 0.0 : *value;
  return " (" + std::string(shown >= 0 ? "+" : "") + readable(shown, "") + " %)";
}

Json setJson(const ResistorSet& set) {
  return {{"r1", set.r1}, {"r2", set.r2}, {"r3", jsonFigure(set.r3)}, {"r4", jsonFigure(set.r4)}};
}

std::string setText(const ResistorSet& set) {
  std::string text = "R1 " + readable(set.r1, ohm) + ", R2 " + readable(set.r2, ohm);
  text += set.r3 ? ", R3 " + readable(*set.r3, ohm) : ", no R3";
  if (set.r4) text += ", R4 " + readable(*set.r4, ohm);
  return text;
}

// The circuit as built, in words.
std::string wiringText(const ThresholdResult& r) {
  const Wiring& w = r.problem.wiring;
  const bool single = r.supplies.vee == 0;
  if (w.inverts) {
    if (!w.reference) return "R1 output to +, R2 + to ground";
    return std::string("R1 output to +, R2 + to ") + (single ? "ground" : "the negative rail") +
           ", R3 + to the positive rail";
  }
  if (!w.reference) return "R1 input to +, R2 output to +, - input at ground";
  return std::string(
             "R1 input to +, R2 output to +, - input at R3 from the positive rail over R4 to ") +
         (single ? "ground" : "the negative rail");
}

// "Switches at 3.012 V rising and 1.994 V falling, 4.2 µs late.", or why
// it never does; empty without a prediction.
std::string switchingText(const ThresholdResult& r) {
  const std::optional<Switching>& s = r.check.switching;
  if (!s) return "";
  if (s->outcome == Switching::Outcome::never || !s->up || !s->down) {
    return "The output never crosses the midpoint of its levels.\n";
  }
  std::string text = "The output crosses the midpoint of its levels at " +
                     readable(s->up->inputLevel, "V") + " rising and " +
                     readable(s->down->inputLevel, "V") + " falling";
  if (s->up->delay && s->down->delay) {
    const double larger =
        std::abs(*s->up->delay) >= std::abs(*s->down->delay) ? *s->up->delay : *s->down->delay;
    text += ", " + readable(std::abs(larger), "s") + (larger < 0 ? " early" : " late");
  }
  return text + ".\n";
}

}  // namespace

std::string thresholdText(const ThresholdResult& r, const SimulationCheck* simulation) {
  const ThresholdCheck& c = r.check;
  const OutputLevels& levels = r.problem.levels;
  std::string text;
  std::string kind(r.kind->name);
  kind[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(kind[0])));
  text += kind + " Schmitt trigger with the " + r.part.name +
          (r.partFromFile ? " (part file)" : "") + "\n";
  text += "Frequency " + readable(r.freq, "Hz") + ", input " + readable(r.vin, "V") +
          " pk-pk about " + readable(r.vinMid, "V") + "\n";
  text += "Rails " + readable(r.supplies.vcc, "V") + " and " + readable(r.supplies.vee, "V") +
          (r.supplies.vee == 0 ? " (single supply)" : "") + "\n";
  text += "Asked: switches at " + readable(r.asked.high, "V") + " rising, " +
          readable(r.asked.low, "V") + " falling\n";
  text += "Output levels " + readable(levels.voh, "V") + " and " + readable(levels.vol, "V") + "\n";
  text += "Circuit: " + wiringText(r) + "\n";
  text += "Targets: " + setText(r.targets) + "\n";
  text += "Standard values (" + r.valueFile + "): " + setText(r.choice.chosen) + "\n";
  text += "\n";
  text += "Switches at " + readable(c.thresholds.high, "V") + signedPercent(c.errorHighPercent) +
          " rising, " + readable(c.thresholds.low, "V") + signedPercent(c.errorLowPercent) +
          " falling\n";
  text += "Hysteresis " + readable(c.thresholds.high - c.thresholds.low, "V");
  if (r.problem.wiring.reference) text += ", reference " + readable(c.reference, "V");
  text += "\n";
  text += "Over \u00b1" + readable(r.tolerance, "") + " %: rising " +
          readable(c.spreadHigh.low, "V") + " to " + readable(c.spreadHigh.high, "V") +
          ", falling " + readable(c.spreadLow.low, "V") + " to " + readable(c.spreadLow.high, "V") +
          "\n";
  text += "Feedback current " + readable(c.currents.feedback, "A");
  if (c.currents.reference > 0)
    text += ", reference divider " + readable(c.currents.reference, "A");
  text += "\n";
  text += switchingText(r);
  for (const std::string& note : c.notes) text += note + "\n";
  for (const std::string& warning : c.warnings) text += "Warning: " + warning + "\n";
  text += dynamicsText(
      r.part.name,
      r.partFromFile ? "as its part file gives them" : std::string(dynamicsCaseOf(r.part.name)),
      r.part.dynamics, r.dynamicsGiven);
  if (simulation) text += simulationText(*simulation);
  return text;
}

std::string thresholdJson(const ThresholdResult& r, const SimulationCheck* simulation) {
  const ThresholdCheck& c = r.check;
  Json json;
  json["trigger"] = r.kind->name;
  json["inputs"] = {{"freq", r.freq},        {"vin", r.vin},
                    {"vcc", r.supplies.vcc}, {"vee", r.supplies.vee},
                    {"vinMid", r.vinMid},    {"vthHigh", r.asked.high},
                    {"vthLow", r.asked.low}, {"tolerance", r.tolerance}};
  json["opAmp"] = {{"ic1", r.part.name},
                   {"fromFile", r.partFromFile},
                   {"dynamics", dynamicsJson(r.part.dynamics)},
                   {"dynamicsGiven", r.dynamicsGiven}};
  json["circuit"] = {
      {"reference", r.problem.wiring.reference},
      {"referenceVolts", r.problem.wiring.reference ? Json(c.reference) : Json(nullptr)}};
  json["targets"] = setJson(r.targets);
  json["valueFile"] = r.valueFile;
  json["standardValues"] = setJson(r.choice.chosen);
  json["nearestValues"] = setJson(r.choice.nearest);
  json["bestSetUsed"] = r.choice.bestUsed;
  json["swing"] = {{"voh", r.problem.levels.voh}, {"vol", r.problem.levels.vol}};
  Json check;
  check["thresholds"] = {{"high", c.thresholds.high}, {"low", c.thresholds.low}};
  check["errorVolts"] = {{"high", c.error.high}, {"low", c.error.low}};
  check["errorPercent"] = {{"high", jsonFigure(c.errorHighPercent)},
                           {"low", jsonFigure(c.errorLowPercent)}};
  check["hysteresis"] = c.thresholds.high - c.thresholds.low;
  check["tolerance"] = r.problem.tolerance;
  check["spread"] = {{"high", {{"low", c.spreadHigh.low}, {"high", c.spreadHigh.high}}},
                     {"low", {{"low", c.spreadLow.low}, {"high", c.spreadLow.high}}}};
  check["currents"] = {{"feedback", c.currents.feedback},
                       {"reference", r.problem.wiring.reference && !r.problem.wiring.inverts
                                         ? Json(c.currents.reference)
                                         : Json(nullptr)}};
  check["switching"] = c.switching ? switchingJson(*c.switching) : Json(nullptr);
  json["check"] = check;
  json["notes"] = c.notes;
  json["warnings"] = c.warnings;
  if (simulation) json["simulation"] = simulationJson(*simulation);
  return json.dump(2) + "\n";
}

}  // namespace kelvoran
