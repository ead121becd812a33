// The side panel beside the result: the design check's figures, warnings and
// hysteresis loop.
#include "present/DesignCheckPanel.h"

#include <string>
#include <string_view>
#include <vector>

#include "design/DesignCheckSearch.h"
#include "design/SwitchingCheck.h"
#include "present/HysteresisLoop.h"
#include "present/ResultsPanel.h"
#include "screen/Colors.h"
#include "screen/Cp437.h"
#include "screen/NumberFormat.h"

namespace kelvoran {

namespace {

// Labels stand in column 2, figures from column 12.
constexpr int labelColumn = 2, valueColumn = 12;
constexpr int textWidth = SidePanel::columns - 2;

std::string number(double value) {
  return formatNumber(toSingle(value));
}

// A standard resistance in the results panel's units, from its decimal:
// " 8.2 KΩ" (the panel's single multiplication would show 8.200001).
std::string resistance(double ohms) {
  const ScaledResistance scaled = scaleResistance(toSingle(ohms));
  return number(ohms / scaled.unit) + std::string(scaled.prefix) + std::string(ohm);
}

// A sentence broken into lines of at most `width` characters at blanks.
std::vector<std::string> wrapped(std::string_view sentence, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < sentence.size()) {
    std::size_t end = sentence.find(' ', start);
    if (end == std::string_view::npos) end = sentence.size();
    std::string_view word = sentence.substr(start, end - start);
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!word.empty()) line += (line.empty() ? "" : " ") + std::string(word);
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Writes the panel from the top, one row after another.
class PanelRows {
 public:
  explicit PanelRows(SidePanel& panel) : panel_(panel) {}

  // A label and its figure; a figure too long for the rest of the row
  // takes the row below it, whole.
  void figure(std::string_view label, const std::string& value) {
    panel_.print(row_, labelColumn, label, yellow);
    if (valueColumn + static_cast<int>(value.size()) - 1 > SidePanel::columns) {
      ++row_;
      sentence(value);
      return;
    }
    panel_.print(row_, valueColumn, value, yellow);
    ++row_;
  }
  void line(std::string_view text, int column = labelColumn) {
    panel_.print(row_++, column, text, yellow);
  }
  void sentence(std::string_view text) {
    for (const std::string& part : wrapped(text, textWidth)) line(part);
  }
  void skip() { ++row_; }
  int next() const { return row_; }

 private:
  SidePanel& panel_;
  int row_ = 1;
};

// "Spread 1%": the label names the value file's tolerance.
std::string spreadLabel(double t) {
  std::string percent = number(t * 100);
  return "Spread" + percent.substr(0, percent.size() - 1) + "%";
}

void writeTripPoints(PanelRows& rows, const DesignCheck& check) {
  rows.figure("Vsat", "+-" + number(check.vsat) + "Volts");
  if (!check.trip) {
    rows.figure("Trip", " none");
    return;
  }
  const TripPoint& trip = *check.trip;
  rows.figure("Trip", "+-" + number(trip.vth) + "Volts");
  rows.figure("Error", number(trip.errorVolts) + "Volts");
  rows.figure("", number(trip.errorPercent) + "%");
  rows.figure("Width", number(trip.hysteresis) + "Volts");
  rows.figure(spreadLabel(check.t),
              number(trip.spread.low) + "to" + number(trip.spread.high) + "Volts");
  rows.line("Op-amp's own spread not included.");
}

void writePair(PanelRows& rows, const CheckInput& in, const DesignCheck& check) {
  rows.line("Best pair for" + number(in.trig) + "Volts:");
  const StandardPair& pair = check.pair;
  if (pair.outcome != StandardPair::Outcome::found) {
    rows.sentence(pair.reason);
    return;
  }
  // A best pair put in the place of the nearest values is the design: its
  // resistors and trip point stand on the page and above, and the notes
  // below say what it replaced.
  if (!check.replaced) {
    rows.figure("R1'", resistance(pair.r1));
    rows.figure("R2'", resistance(pair.r2));
    rows.figure("Trip", "+-" + number(pair.vth) + "Volts");
    rows.figure("Error", number(pair.errorVolts) + "Volts");
    rows.figure("", number(pair.errorPercent) + "%");
  }
  rows.figure("Current", number(pair.current * 1e6) + std::string(micro) + "A");
  if (pair.sameAsDesign && !check.replaced) rows.line("The design's own pair.");
}

}  // namespace

void fillDesignCheckPanel(SidePanel& panel, const CheckInput& in, const DesignCheck& check) {
  panel.clear();
  PanelRows rows(panel);
  rows.line(
      "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD DESIGN CHECK "
      "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD",
      1);
  rows.skip();
  writeTripPoints(rows, check);
  rows.sentence(switchingSummary(in, check));
  rows.skip();
  writePair(rows, in, check);
  for (const std::string& note : check.notes) rows.sentence(note);
  if (!check.warnings.empty()) rows.skip();
  for (const std::string& warning : check.warnings) rows.sentence(warning);
  rows.skip();
  if (check.trip) {
    drawHysteresisLoop(panel, rows.next(), SidePanel::rows, *in.circuit, check.trip->vth,
                       in.vin / 2);
  }
}

DesignCheck showDesignCheck(Session& session, CheckInput& input) {
  DesignCheck check = checkRecordedDesign(session, input);
  fillDesignCheckPanel(session.screens.side, input, check);
  return check;
}

}  // namespace kelvoran
