// kelvoran-design's reports on standard output: text and JSON.
#include "batch/BatchReport.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "batch/DynamicsReport.h"
#include "batch/JsonFigure.h"
#include "batch/SimulationReport.h"
#include "batch/SwitchingJson.h"
#include "design/ReadableFigure.h"
#include "design/TriggerDesign.h"
#include "design/ValueFiles.h"
#include "model/OpAmpProfile.h"
#include "screen/Cp437.h"
#include "screen/NumberFormat.h"

namespace kelvoran {

namespace {

using Json = nlohmann::ordered_json;

// A single as the shortest decimal that reads back as it (10.8, not
// 10.800000190734863).
Json single(float value) {
  if (!std::isfinite(value)) return nullptr;
  return shortestDecimal(value);
}

Json pairOf(const StandardPair& pair) {
  Json json;
  switch (pair.outcome) {
    case StandardPair::Outcome::found:
      json["outcome"] = "found";
      json["r1"] = jsonFigure(pair.r1);
      json["r2"] = jsonFigure(pair.r2);
      json["tripPoint"] = jsonFigure(pair.vth);
      json["errorVolts"] = jsonFigure(pair.errorVolts);
      json["errorPercent"] = jsonFigure(pair.errorPercent);
      json["current"] = jsonFigure(pair.current);
      json["sameAsDesign"] = pair.sameAsDesign;
      break;
    case StandardPair::Outcome::noneInBand:
      json["outcome"] = "noneInBand";
      json["reason"] = cp437ToUtf8(pair.reason);
      break;
    case StandardPair::Outcome::notSearched:
      json["outcome"] = "notSearched";
      json["reason"] = cp437ToUtf8(pair.reason);
      break;
  }
  return json;
}

// The op-amp's dynamics the check used, and which of them were given.
std::string dynamicsText(const BatchResult& result) {
  std::string text = dynamicsText(result.record.ic1, std::string(dynamicsCaseOf(result.record.ic1)),
                                  result.input.dynamics, result.dynamicsGiven);
  if (result.input.sourceOhms != 0) {
    text += " Source resistance " + readableFigureUtf8(result.input.sourceOhms, ohm) +
            (sourceInR1(*result.input.circuit) ? ", in series with R1\n"
                                               : ", into the - input: the trip points stay\n");
  }
  return text;
}

}  // namespace

std::string textReport(const BatchResult& result, const SimulationCheck* simulation) {
  std::string text;
  for (const std::string& row : result.resultRows) text += row + "\n";
  text += "\n";
  std::vector<std::string> rows;
  for (int row = 1; row <= SidePanel::rows; ++row) {
    std::string cp437;
    for (int column = 1; column <= SidePanel::columns; ++column) {
      cp437 += static_cast<char>(result.side.cell(row, column).ch);
    }
    cp437.erase(cp437.find_last_not_of(' ') + 1);
    rows.push_back(cp437ToUtf8(cp437));
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  for (const std::string& row : rows) text += row + "\n";
  text += dynamicsText(result);
  if (simulation) text += simulationText(*simulation);
  return text;
}

std::string jsonReport(const BatchResult& result, float vccMin, const SimulationCheck* simulation) {
  const DesignRecord& r = result.record;
  const DesignCheck& check = result.check;
  Json json;
  json["trigger"] = result.kind->name;
  json["inputs"] = {{"freq", single(r.freq)},
                    {"vin", single(r.vin)},
                    {"vcc", single(r.vcc)},
                    {"trig", single(r.trig)},
                    {"tolerance", single(seriesTolerance(r.tolerance))},
                    {"sourceOhms", result.input.sourceOhms}};
  const OpAmpDynamics& dynamics = result.input.dynamics;
  json["opAmp"] = {{"ic1", r.ic1},
                   {"swingLimit", single(r.swingLimit)},
                   {"vccMin", single(vccMin)},
                   {"dynamics", dynamicsJson(dynamics)},
                   {"dynamicsCase", std::string(dynamicsCaseOf(r.ic1))},
                   {"dynamicsGiven", result.dynamicsGiven}};
  json["targets"] = {{"r1", single(r.r1Target)}, {"r2", single(r.r2Target)}};
  json["valueFile"] = valueFileFor(r.tolerance);
  json["standardValues"] = {{"r1", single(r.r1)}, {"r2", single(r.r2)}};
  json["swing"] = {{"vout", single(r.vout)}, {"vsat", check.vsat}};

  Json figures;
  figures["tripPoint"] = check.trip ? jsonFigure(check.trip->vth) : Json(nullptr);
  figures["errorVolts"] = check.trip ? Json(check.trip->errorVolts) : Json(nullptr);
  figures["errorPercent"] = check.trip ? Json(check.trip->errorPercent) : Json(nullptr);
  figures["hysteresis"] = check.trip ? Json(check.trip->hysteresis) : Json(nullptr);
  figures["tolerance"] = check.t;
  figures["spread"] = check.trip
                          ? Json{{"low", check.trip->spread.low}, {"high", check.trip->spread.high}}
                          : Json(nullptr);
  figures["opAmpSpreadIncluded"] = false;
  figures["bestPair"] = pairOf(check.pair);
  figures["nearestValues"] = check.replaced ? Json{{"r1", check.replaced->r1},
                                                   {"r2", check.replaced->r2},
                                                   {"tripPoint", check.replaced->vth},
                                                   {"errorPercent", check.replaced->errorPercent}}
                                            : Json(nullptr);
  figures["switching"] = check.switching ? switchingJson(*check.switching) : Json(nullptr);
  json["check"] = figures;

  Json warnings = Json::array();
  for (const std::string& warning : check.warnings) warnings.push_back(cp437ToUtf8(warning));
  json["warnings"] = warnings;
  Json notes = Json::array();
  for (const std::string& note : check.notes) notes.push_back(cp437ToUtf8(note));
  json["notes"] = notes;
  if (simulation) json["simulation"] = simulationJson(*simulation);
  return json.dump(2) + "\n";
}

}  // namespace kelvoran
