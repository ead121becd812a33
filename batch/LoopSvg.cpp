// The hysteresis loop as an SVG picture for --loop.
#include "batch/LoopSvg.h"

#include <algorithm>
#include <sstream>

#include "batch/SvgParts.h"

namespace kelvoran {

namespace {

// The frame's sides and its size.
constexpr SvgFrame f = svgFrame;
constexpr double left = f.left, right = f.right, top = f.top, bottom = f.bottom;

// Maps volts to the picture's coordinates.
struct Scale {
  double xMax, yMax;
  double x(double volts) const { return (left + right) / 2 + volts / xMax * (right - left) / 2; }
  double y(double volts) const { return f.y(volts, yMax); }
};

// A filled arrowhead at (x, y) pointing along (dx, dy), one of the four axes.
void arrow(std::ostringstream& svg, double x, double y, int dx, int dy) {
  const double size = 7;
  const double tipX = x + dx * size, tipY = y + dy * size;
  const double sideX = -dy * size * 0.7, sideY = dx * size * 0.7;
  svg << "  <polygon points=\"" << tipX << "," << tipY << " " << x + sideX << "," << y + sideY
      << " " << x - sideX << "," << y - sideY << "\" fill=\"#a00\"/>\n";
}

}  // namespace

std::string loopSvg(std::string_view name, const CheckInput& in, const DesignCheck& check) {
  std::ostringstream svg;
  svgStart(svg, f.width, f.height,
           "Hysteresis loop of the " + std::string(name) + " Schmitt trigger");

  const double peak = in.vin / 2;
  const double vth = check.trip ? check.trip->vth : 0;
  const Scale s{std::max({peak, vth, 1e-9}) * 1.25, std::max(check.vsat, 1e-9) * 1.25};
  svgLine(svg, left, s.y(0), right, s.y(0), svgAxisStyle);
  svgLine(svg, s.x(0), top - 20, s.x(0), bottom + 10, svgAxisStyle);
  svgLabel(svg, right + 5, s.y(0) + 4, "Vin", "start");
  svgLabel(svg, s.x(0) + 5, top - 24, "Vout", "start");

  const char* peakStyle = "stroke=\"#888\" stroke-dasharray=\"2,3\"";
  svgLine(svg, s.x(-peak), top - 10, s.x(-peak), bottom + 10, peakStyle);
  svgLine(svg, s.x(peak), top - 10, s.x(peak), bottom + 10, peakStyle);
  svgLabel(svg, s.x(peak), top - 12, "peak " + svgFigure(peak, "V"));

  if (!check.trip) {
    svgFootnote(svg, f, "The trip points have no meaning.");
    return svgEnd(svg);
  }

  // Inverting: high output until the input rises past +vth, low until it
  // falls past -vth. Noninverting: the other way round.
  const bool inverting = in.circuit->inverts;
  const double rising = inverting ? check.vsat : -check.vsat;  // output while the input rises
  const double xL = s.x(-vth), xR = s.x(vth), xMin = s.x(-s.xMax), xMax = s.x(s.xMax);
  const double yRise = s.y(rising), yFall = s.y(-rising);
  svg << "  <polyline fill=\"none\" stroke=\"black\" stroke-width=\"2\" points=\"" << xMin << ","
      << yRise << " " << xR << "," << yRise << " " << xR << "," << yFall << " " << xMax << ","
      << yFall << "\"/>\n";
  svg << "  <polyline fill=\"none\" stroke=\"black\" stroke-width=\"2\" points=\"" << xMax << ","
      << yFall << " " << xL << "," << yFall << " " << xL << "," << yRise << "\"/>\n";
  arrow(svg, (xMin + xL) / 2, yRise, 1, 0);
  arrow(svg, xR, (yRise + yFall) / 2, 0, inverting ? 1 : -1);
  arrow(svg, (xR + xMax) / 2, yFall, -1, 0);
  arrow(svg, xL, (yRise + yFall) / 2, 0, inverting ? -1 : 1);

  svgLine(svg, xL, bottom, xL, bottom + 14, svgTripStyle);
  svgLine(svg, xR, bottom, xR, bottom + 14, svgTripStyle);
  svgLabel(svg, xL, bottom + 28, "-" + svgFigure(vth, "V"), "end");
  svgLabel(svg, xR, bottom + 28, "+" + svgFigure(vth, "V"), "start");
  svgLabel(svg, left, s.y(check.vsat) - 6, "+" + svgFigure(check.vsat, "V"), "start");
  svgLabel(svg, left, s.y(-check.vsat) + 16, "-" + svgFigure(check.vsat, "V"), "start");
  return svgEnd(svg);
}

}  // namespace kelvoran
