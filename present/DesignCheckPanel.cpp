// The side panel beside the result: the design check's figures, warnings and
// hysteresis loop.
#include "present/DesignCheckPanel.h"

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "design/DesignCheckSearch.h"
#include "design/ReadableFigure.h"
#include "design/SwitchingCheck.h"
#include "present/HysteresisLoop.h"
#include "screen/Colors.h"
#include "screen/Cp437.h"

namespace kelvoran {

namespace {

// Labels stand in column 2, figures from column 12.
constexpr int labelColumn = 2, valueColumn = 12;
constexpr int textWidth = SidePanel::columns - 2;

std::string volts(double value) {
  return readableFigure(value, "V");
}

// Plus or minus a figure: "\xF1" "2.034 V".
std::string plusOrMinus(double value) {
  return std::string(plusMinus) + volts(value);
}

// A unit after a figure ("V", "mV,", "\xE6s", "k\xEA", "%"): a short word
// of letters, the micro and ohm signs or a per cent sign, with its
// punctuation.
bool isUnit(std::string_view word) {
  while (!word.empty() && std::string_view(",.:;)").find(word.back()) != std::string_view::npos) {
    word.remove_suffix(1);
  }
  if (word.empty() || word.size() > 3) return false;
  for (char c : word) {
    const auto code = static_cast<unsigned char>(c);
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter && c != '%' && code != 0xE6 && code != 0xEA) return false;
  }
  return true;
}

// A sentence broken into lines of at most `width` characters at blanks,
// never between a figure and its unit.
std::vector<std::string> wrapped(std::string_view sentence, std::size_t width) {
  std::vector<std::string> words;
  for (std::size_t start = 0; start < sentence.size();) {
    std::size_t end = sentence.find(' ', start);
    if (end == std::string_view::npos) end = sentence.size();
    if (end > start) words.emplace_back(sentence.substr(start, end - start));
    start = end + 1;
  }
  // A figure and its unit become one word with a blank inside.
  std::vector<std::string> joined;
  for (const std::string& word : words) {
    const bool afterFigure = !joined.empty() && !joined.back().empty() &&
                             std::isdigit(static_cast<unsigned char>(joined.back().back()));
    if (afterFigure && isUnit(word)) {
      joined.back() += " " + word;
    } else {
      joined.push_back(word);
    }
  }
  std::vector<std::string> lines;
  std::string line;
  for (const std::string& word : joined) {
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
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
  return "Spread " + readableFigure(t * 100) + "%";
}

// An error against the trigger point, signed: "+34.19 mV", "-0.4560 %".
std::string signedFigure(double value, std::string_view unit) {
  return (value > 0 ? "+" : "") + readableFigure(value, unit);
}

void writeTripPoints(PanelRows& rows, const DesignCheck& check) {
  rows.figure("Vsat", plusOrMinus(check.vsat));
  if (!check.trip) {
    rows.figure("Trip", " none");
    return;
  }
  const TripPoint& trip = *check.trip;
  rows.figure("Trip", plusOrMinus(trip.vth));
  rows.figure("Error", signedFigure(trip.errorVolts, "V"));
  rows.figure("", signedFigure(trip.errorPercent, "%"));
  rows.figure("Width", volts(trip.hysteresis));
  rows.figure(spreadLabel(check.t), volts(trip.spread.low) + " to " + volts(trip.spread.high));
  rows.line("Op-amp's own spread not included.");
}

void writePair(PanelRows& rows, const CheckInput& in, const DesignCheck& check) {
  rows.line("Best pair for " + volts(in.trig) + ":");
  const StandardPair& pair = check.pair;
  if (pair.outcome != StandardPair::Outcome::found) {
    rows.sentence(pair.reason);
    return;
  }
  // A best pair put in the place of the nearest values is the design: its
  // resistors and trip point stand on the page and above, and the notes
  // below say what it replaced.
  if (!check.replaced) {
    rows.figure("R1'", readableFigure(pair.r1, ohm));
    rows.figure("R2'", readableFigure(pair.r2, ohm));
    rows.figure("Trip", plusOrMinus(pair.vth));
    rows.figure("Error", signedFigure(pair.errorVolts, "V"));
    rows.figure("", signedFigure(pair.errorPercent, "%"));
  }
  rows.figure("Current", readableFigure(pair.current, "A"));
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
