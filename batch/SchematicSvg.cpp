// The schematic of a design beyond the form: its steps and their SVG.
#include "batch/SchematicSvg.h"

#include <cmath>
#include <sstream>

#include "batch/SvgParts.h"
#include "design/ReadableFigure.h"
#include "screen/Cp437.h"

namespace kelvoran {

namespace {

using Kind = SchematicStep::Kind;

std::string ohms(double value) {
  return readableFigureUtf8(value, ohm);
}

// A rail with its sign: "+12 V", "0 V", "-5 V".
std::string volts(double value) {
  return (value > 0 ? "+" : "") + readableFigureUtf8(value, "V");
}

const char* line = "stroke=\"black\" stroke-width=\"1.5\" fill=\"none\"";

// A resistor: leads, then a zigzag of six teeth along its middle 40 units.
void drawResistor(std::ostringstream& svg, const SchematicStep& s) {
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, length = std::hypot(dx, dy);
  const double ux = dx / length, uy = dy / length, lead = (length - 40) / 2;
  const double ax = s.x1 + ux * lead, ay = s.y1 + uy * lead;
  svgLine(svg, s.x1, s.y1, ax, ay, line);
  svg << "  <polyline " << line << " points=\"" << ax << "," << ay;
  for (int i = 1; i <= 6; ++i) {
    const double along = 40.0 * (i - 0.5) / 6, side = (i % 2 ? 6 : -6);
    svg << " " << ax + ux * along - uy * side << "," << ay + uy * along + ux * side;
  }
  svg << " " << ax + ux * 40 << "," << ay + uy * 40 << "\"/>\n";
  svgLine(svg, ax + ux * 40, ay + uy * 40, s.x2, s.y2, line);
  const double mx = (s.x1 + s.x2) / 2, my = (s.y1 + s.y2) / 2;
  if (std::abs(dx) > std::abs(dy)) {
    svgLabel(svg, mx, my - 12, s.text);
  } else {
    svgLabel(svg, mx + 12, my + 4, s.text, "start");
  }
}

}  // namespace

std::vector<SchematicStep> schematicSteps(const ThresholdResult& r) {
  const Wiring& w = r.problem.wiring;
  const ResistorSet& set = r.choice.chosen;
  const bool single = r.supplies.vee == 0;
  const std::string vcc = "Vcc " + volts(r.supplies.vcc);
  const std::string vee = single ? "" : "Vee " + volts(r.supplies.vee);
  std::vector<SchematicStep> steps;
  const auto add = [&](Kind kind, double x1, double y1, double x2 = 0, double y2 = 0,
                       std::string text = {}) {
    steps.push_back({kind, x1, y1, x2, y2, std::move(text)});
  };
  // A return to the negative rail: ground on a single supply.
  const auto negativeRail = [&](double x, double y) {
    if (single) {
      add(Kind::ground, x, y);
    } else {
      add(Kind::wire, x, y, x, y + 10);
      add(Kind::label, x, y + 24, 0, 0, vee);
    }
  };
  add(Kind::opAmp, 200, 110, 0, 0, r.part.name);
  add(Kind::wire, 280, 130, 420, 130);
  add(Kind::label, 430, 134, 0, 0, "Vout");
  add(Kind::dot, 360, 130);
  if (w.inverts) {
    add(Kind::label, 30, 114, 0, 0, "Vin");
    add(Kind::wire, 45, 110, 200, 110);
    add(Kind::wire, 200, 150, 170, 150);
    add(Kind::wire, 170, 150, 170, 220);
    add(Kind::dot, 170, 220);
    add(Kind::resistor, 170, 220, 360, 220, "R1 " + ohms(set.r1));
    add(Kind::wire, 360, 220, 360, 130);
    add(Kind::resistor, 170, 220, 170, 300, "R2 " + ohms(set.r2));
    if (w.reference) {
      negativeRail(170, 300);
    } else {
      add(Kind::ground, 170, 300);
    }
    if (set.r3) {
      add(Kind::resistor, 170, 220, 60, 220, "R3 " + ohms(*set.r3));
      add(Kind::wire, 60, 220, 60, 185);
      add(Kind::label, 60, 178, 0, 0, vcc);
    }
  } else {
    add(Kind::label, 30, 154, 0, 0, "Vin");
    add(Kind::resistor, 45, 150, 170, 150, "R1 " + ohms(set.r1));
    add(Kind::wire, 170, 150, 200, 150);
    add(Kind::dot, 170, 150);
    add(Kind::wire, 170, 150, 170, 220);
    add(Kind::resistor, 170, 220, 360, 220, "R2 " + ohms(set.r2));
    add(Kind::wire, 360, 220, 360, 130);
    add(Kind::wire, 200, 110, 150, 110);
    if (w.reference) {
      add(Kind::dot, 150, 110);
      add(Kind::resistor, 150, 110, 150, 30, "R3 " + ohms(set.r3.value_or(0)));
      add(Kind::label, 150, 22, 0, 0, vcc);
      add(Kind::resistor, 150, 110, 60, 110, "R4 " + ohms(set.r4.value_or(0)));
      add(Kind::wire, 60, 110, 60, 60);
      if (single) {
        add(Kind::wire, 60, 60, 40, 60);
        add(Kind::ground, 40, 60);
      } else {
        add(Kind::label, 60, 52, 0, 0, vee);
      }
    } else {
      add(Kind::ground, 150, 110);
    }
  }
  return steps;
}

std::string schematicSvg(const ThresholdResult& r) {
  std::ostringstream svg;
  svgStart(svg, 480, 340, std::string(r.kind->name) + std::string(" trigger as built"));
  for (const SchematicStep& s : schematicSteps(r)) {
    switch (s.kind) {
      case Kind::wire:
        svgLine(svg, s.x1, s.y1, s.x2, s.y2, line);
        break;
      case Kind::resistor:
        drawResistor(svg, s);
        break;
      case Kind::opAmp:
        svg << "  <polygon " << line << " points=\"" << s.x1 << "," << s.y1 - 20 << " " << s.x1
            << "," << s.y1 + 60 << " " << s.x1 + 80 << "," << s.y1 + 20 << "\"/>\n";
        svgLabel(svg, s.x1 + 8, s.y1 + 4, "\u2212", "start");
        svgLabel(svg, s.x1 + 8, s.y1 + 44, "+", "start");
        svgLabel(svg, s.x1 + 40, s.y1 + 78, s.text);
        break;
      case Kind::label:
        svgLabel(svg, s.x1, s.y1, s.text);
        break;
      case Kind::ground:
        svgLine(svg, s.x1, s.y1, s.x1, s.y1 + 10, line);
        svgLine(svg, s.x1 - 10, s.y1 + 10, s.x1 + 10, s.y1 + 10, line);
        svgLine(svg, s.x1 - 6, s.y1 + 14, s.x1 + 6, s.y1 + 14, line);
        svgLine(svg, s.x1 - 2, s.y1 + 18, s.x1 + 2, s.y1 + 18, line);
        break;
      case Kind::dot:
        svg << "  <circle cx=\"" << s.x1 << "\" cy=\"" << s.y1 << "\" r=\"3\" fill=\"black\"/>\n";
        break;
    }
  }
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace kelvoran
