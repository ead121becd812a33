// The simulation in kelvoran-design's reports: rows of text and a JSON member.
#include "batch/SimulationReport.h"

#include "batch/JsonFigure.h"
#include "screen/NumberFormat.h"

namespace kelvoran {

namespace {

using Json = nlohmann::ordered_json;

// A figure as the page prints it, or a dash where there is none.
std::string printed(std::optional<double> value) {
  return value ? formatNumber(toSingle(*value)) : " - ";
}

std::string tripRow(const char* name, const TripComparison& trip) {
  std::string row = std::string(" ") + name + printed(trip.simulated) + "Volts";
  if (trip.computed) {
    row += ", check" + printed(trip.computed);
    if (trip.differencePercent) row += "differs by" + printed(trip.differencePercent) + "%";
  }
  return row + "\n";
}

Json tripJson(const TripComparison& trip) {
  return {{"simulated", jsonFigure(trip.simulated)},
          {"computed", jsonFigure(trip.computed)},
          {"differenceVolts", jsonFigure(trip.differenceVolts)},
          {"differencePercent", jsonFigure(trip.differencePercent)}};
}

}  // namespace

std::string simulationText(const SimulationCheck& s) {
  std::string text = "\nSimulated by ngspice:\n";
  text += tripRow("Trip up   ", s.up);
  text += tripRow("Trip down ", s.down);
  text += " Delay up  " + printed(s.simulation.delayUp) + "s\n";
  text += " Delay down" + printed(s.simulation.delayDown) + "s\n";
  text += s.simulation.switched() ? " The output switches.\n" : " The output never switches.\n";
  for (const std::string& warning : s.warnings) text += " " + warning + "\n";
  return text;
}

Json simulationJson(const SimulationCheck& s) {
  Json warnings = Json::array();
  for (const std::string& warning : s.warnings) warnings.push_back(warning);
  return {{"simulator", "ngspice"},
          {"tripUp", tripJson(s.up)},
          {"tripDown", tripJson(s.down)},
          {"delayUp", jsonFigure(s.simulation.delayUp)},
          {"delayDown", jsonFigure(s.simulation.delayDown)},
          {"period", s.period},
          {"voutMin", jsonFigure(s.simulation.voutMin)},
          {"voutMax", jsonFigure(s.simulation.voutMax)},
          {"switched", s.simulation.switched()},
          {"switchExpected", s.switchExpected},
          {"warnings", warnings}};
}

}  // namespace kelvoran
