// The text and the JSON of a design beyond the form.
#include "batch/ThresholdReport.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "batch/JsonFigure.h"

namespace kelvoran {

namespace {

using Json = nlohmann::ordered_json;

// A figure with an SI prefix and four significant figures: 2.998 V, 47.5 kΩ.
std::string si(double value, const char* unit) {
  static const struct {
    double scale;
    const char* prefix;
  } prefixes[] = {{1e6, "M"}, {1e3, "k"}, {1, ""}, {1e-3, "m"}, {1e-6, "\u00b5"}, {1e-9, "n"}};
  const double size = std::abs(value);
  double scale = 1;
  const char* prefix = "";
  if (size != 0) {
    for (const auto& p : prefixes) {
      scale = p.scale;
      prefix = p.prefix;
      if (size >= p.scale) break;
    }
  }
  char text[48];
  std::snprintf(text, sizeof text, "%.4g %s%s", value / scale, prefix, unit);
  return text;
}

std::string signedPercent(std::optional<double> value) {
  if (!value) return "";
  char text[32];
  std::snprintf(text, sizeof text, " (%+.3g %%)", std::abs(*value) < 1e-9 ? 0.0 : *value);
  return text;
}

Json setJson(const ResistorSet& set) {
  return {{"r1", set.r1}, {"r2", set.r2}, {"r3", jsonFigure(set.r3)}, {"r4", jsonFigure(set.r4)}};
}

std::string setText(const ResistorSet& set) {
  std::string text = "R1 " + si(set.r1, "\u03a9") + ", R2 " + si(set.r2, "\u03a9");
  text += set.r3 ? ", R3 " + si(*set.r3, "\u03a9") : ", no R3";
  if (set.r4) text += ", R4 " + si(*set.r4, "\u03a9");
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

}  // namespace

std::string thresholdText(const ThresholdResult& r, const ThresholdSimulation* simulation) {
  const ThresholdCheck& c = r.check;
  const OutputLevels& levels = r.problem.levels;
  std::string text;
  const std::string kind = r.problem.wiring.inverts ? "Inverting" : "Noninverting";
  text += kind + " Schmitt trigger with the " + r.part.name +
          (r.partFromFile ? " (part file)" : "") + "\n";
  text += "Frequency " + si(r.freq, "Hz") + ", input " + si(r.vin, "V") + " pk-pk about " +
          si(r.vinMid, "V") + "\n";
  text += "Rails " + si(r.supplies.vcc, "V") + " and " + si(r.supplies.vee, "V") +
          (r.supplies.vee == 0 ? " (single supply)" : "") + "\n";
  text += "Asked: switches at " + si(r.asked.high, "V") + " rising, " + si(r.asked.low, "V") +
          " falling\n";
  text += "Output levels " + si(levels.voh, "V") + " and " + si(levels.vol, "V") + "\n";
  text += "Circuit: " + wiringText(r) + "\n";
  text += "Targets: " + setText(r.targets) + "\n";
  text += "Standard values (" + r.valueFile + "): " + setText(r.choice.chosen) + "\n";
  text += "\n";
  text += "Switches at " + si(c.thresholds.high, "V") + signedPercent(c.errorHighPercent) +
          " rising, " + si(c.thresholds.low, "V") + signedPercent(c.errorLowPercent) + " falling\n";
  text += "Hysteresis " + si(c.thresholds.high - c.thresholds.low, "V");
  if (r.problem.wiring.reference) text += ", reference " + si(c.reference, "V");
  text += "\n";
  char tolerance[16];
  std::snprintf(tolerance, sizeof tolerance, "%g", r.tolerance);
  text += "Over \u00b1" + std::string(tolerance) + " %: rising " + si(c.spreadHigh.low, "V") +
          " to " + si(c.spreadHigh.high, "V") + ", falling " + si(c.spreadLow.low, "V") + " to " +
          si(c.spreadLow.high, "V") + "\n";
  text += "Feedback current " + si(c.currents.feedback, "A");
  if (c.currents.reference > 0) text += ", reference divider " + si(c.currents.reference, "A");
  text += "\n";
  for (const std::string& note : c.notes) text += note + "\n";
  for (const std::string& warning : c.warnings) text += "Warning: " + warning + "\n";
  if (simulation) {
    text += "\nngspice: ";
    if (simulation->up && simulation->down && simulation->switched) {
      text += "the output crosses its midpoint at " + si(*simulation->up, "V") + " rising, " +
              si(*simulation->down, "V") + " falling\n";
    } else {
      text += "the output does not switch\n";
    }
    for (const std::string& warning : simulation->warnings) text += "Warning: " + warning + "\n";
  }
  return text;
}

std::string thresholdJson(const ThresholdResult& r, const ThresholdSimulation* simulation) {
  const ThresholdCheck& c = r.check;
  Json json;
  json["trigger"] = r.kind->name;
  json["inputs"] = {{"freq", r.freq},        {"vin", r.vin},
                    {"vcc", r.supplies.vcc}, {"vee", r.supplies.vee},
                    {"vinMid", r.vinMid},    {"vthHigh", r.asked.high},
                    {"vthLow", r.asked.low}, {"tolerance", r.tolerance}};
  const OpAmpDynamics& d = r.part.dynamics;
  json["opAmp"] = {{"ic1", r.part.name},
                   {"fromFile", r.partFromFile},
                   {"dynamics",
                    {{"openLoopGain", d.openLoopGain},
                     {"gainBandwidth", d.gainBandwidth},
                     {"slewRate", d.slewRate},
                     {"outputResistance", d.outputResistance},
                     {"inputOffset", d.inputOffset},
                     {"inputBias", d.inputBias}}}};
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
  json["check"] = check;
  json["notes"] = c.notes;
  json["warnings"] = c.warnings;
  if (simulation) {
    json["simulation"] = {
        {"thresholds",
         {{"high", jsonFigure(simulation->up)}, {"low", jsonFigure(simulation->down)}}},
        {"voutMin", jsonFigure(simulation->voutMin)},
        {"voutMax", jsonFigure(simulation->voutMax)},
        {"switched", simulation->switched},
        {"warnings", simulation->warnings}};
  }
  return json.dump(2) + "\n";
}

}  // namespace kelvoran
