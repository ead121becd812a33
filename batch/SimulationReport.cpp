// The simulation in kelvoran-design's reports: rows of text and a JSON member.
#include "batch/SimulationReport.h"

#include <cmath>

#include "batch/JsonFigure.h"
#include "batch/SwitchingJson.h"
#include "design/ReadableFigure.h"

namespace kelvoran {

namespace {

using Json = nlohmann::ordered_json;

// "2.131 V (the check's 2.13 V, differs by 1.2 mV or 0.05 %), 12.3 µs late".
std::string edgeRow(const char* name, const TripComparison& trip,
                    const std::optional<SwitchingEdge>& edge) {
  std::string row = std::string(" ") + name;
  if (!trip.simulated) return row + "none: the simulated output does not switch\n";
  row += readableFigureUtf8(*trip.simulated, "V");
  if (trip.predicted) {
    row += " (the check's " + readableFigureUtf8(*trip.predicted, "V") + ", differs by " +
           readableFigureUtf8(*trip.differenceVolts, "V");
    if (trip.differencePercent) row += " or " + readableFigure(*trip.differencePercent) + " %";
    row += ")";
  } else {
    row += " (the check predicts no crossing)";
  }
  if (edge && edge->delay) {
    row += ", " + readableFigureUtf8(std::abs(*edge->delay), "s") +
           (*edge->delay < 0 ? " early" : " late");
  }
  return row + "\n";
}

std::string decisionRow(const Simulation& s) {
  if (!s.decideUp || !s.decideDown)
    return " Decides   none: the op-amp's input does not cross zero\n";
  return " Decides   at " + readableFigureUtf8(*s.decideUp, "V") + " and " +
         readableFigureUtf8(*s.decideDown, "V") + "\n";
}

Json tripJson(const TripComparison& trip) {
  return {{"simulated", jsonFigure(trip.simulated)},
          {"predicted", jsonFigure(trip.predicted)},
          {"differenceVolts", jsonFigure(trip.differenceVolts)},
          {"differencePercent", jsonFigure(trip.differencePercent)}};
}

}  // namespace

std::string simulationText(const SimulationCheck& s) {
  std::string text =
      "\nSimulated by ngspice (agreement within " + readableFigureUtf8(s.agreement, "V") + "):\n";
  text += edgeRow("Trip up   ", s.up, s.switching.up);
  text += edgeRow("Trip down ", s.down, s.switching.down);
  text += decisionRow(s.simulation);
  text += s.simulation.switchedAbout(s.midpoint) ? " The output switches.\n"
                                                 : " The output never switches.\n";
  for (const std::string& warning : s.warnings) text += " " + warning + "\n";
  return text;
}

Json simulationJson(const SimulationCheck& s) {
  Json warnings = Json::array();
  for (const std::string& warning : s.warnings) warnings.push_back(warning);
  return {{"simulator", "ngspice"},
          {"switching", switchingJson(s.switching)},
          {"tripUp", tripJson(s.up)},
          {"tripDown", tripJson(s.down)},
          {"decideUp", jsonFigure(s.simulation.decideUp)},
          {"decideDown", jsonFigure(s.simulation.decideDown)},
          {"agreement", s.agreement},
          {"period", s.period},
          {"voutMin", jsonFigure(s.simulation.voutMin)},
          {"voutMax", jsonFigure(s.simulation.voutMax)},
          {"switched", s.simulation.switchedAbout(s.midpoint)},
          {"switchExpected", s.switchExpected},
          {"warnings", warnings}};
}

}  // namespace kelvoran
