// The input and the output against time as an SVG picture for --wave.
#include "batch/WaveSvg.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "batch/SvgParts.h"

namespace kelvoran {

namespace {

// The frame's sides.
constexpr SvgFrame f = svgFrame;
constexpr double left = f.left, right = f.right, top = f.top, bottom = f.bottom;
constexpr int idealSamples = 800;  // over the two periods

// Maps time and volts to the picture's coordinates.
struct Scale {
  double tMax, vMax;
  double x(double t) const { return left + t / tMax * (right - left); }
  double y(double volts) const { return f.y(volts, vMax); }
};

// The samples a picture needs: in each column of the plot the first, the
// last and the output's lowest and highest, and the two on either side of
// each zero crossing of the output, in time order.
std::vector<WavePoint> thinned(const std::vector<WavePoint>& wave, const Scale& s) {
  std::vector<std::size_t> picks;
  std::size_t first = 0;
  while (first < wave.size()) {
    const long column = std::lround(s.x(wave[first].t));
    std::size_t last = first, low = first, high = first;
    picks.push_back(first);
    while (last + 1 < wave.size() && std::lround(s.x(wave[last + 1].t)) == column) {
      ++last;
      if (wave[last].vout < wave[low].vout) low = last;
      if (wave[last].vout > wave[high].vout) high = last;
      if ((wave[last - 1].vout < 0) != (wave[last].vout < 0)) {
        picks.insert(picks.end(), {last - 1, last});
      }
    }
    picks.insert(picks.end(), {low, high, last});
    first = last + 1;
  }
  std::sort(picks.begin(), picks.end());
  picks.erase(std::unique(picks.begin(), picks.end()), picks.end());
  std::vector<WavePoint> kept;
  for (std::size_t i : picks) kept.push_back(wave[i]);
  return kept;
}

void polyline(std::ostringstream& svg, const std::vector<WavePoint>& wave, const Scale& s,
              double WavePoint::*volts, const char* name, const char* style) {
  svg << "  <polyline class=\"" << name << "\" fill=\"none\" " << style << " points=\"";
  for (std::size_t i = 0; i < wave.size(); ++i) {
    svg << (i ? " " : "") << s.x(wave[i].t) << "," << s.y(wave[i].*volts);
  }
  svg << "\"/>\n";
}

}  // namespace

std::vector<WavePoint> idealWave(const CheckInput& in, const DesignCheck& check, double freq) {
  const double peak = in.vin / 2, stop = 2 / freq;
  const bool inverting = in.circuit->inverts;
  // The output once the input has risen past +vth; it starts as though the
  // input came from below -vth.
  const double aboveUpper = inverting ? -check.vsat : check.vsat;
  double vout = -aboveUpper;
  std::vector<WavePoint> wave{{0, 0, vout}};
  for (int i = 1; i <= idealSamples; ++i) {
    const WavePoint before = wave.back();
    const double t = stop * i / idealSamples;
    const double vin = peak * std::sin(2 * std::numbers::pi * freq * t);
    // A crossing between two samples: the output turns there, on a straight
    // line between them.
    const auto turnAt = [&](double level, double outputAfter) {
      const double at = before.t + (level - before.vin) / (vin - before.vin) * (t - before.t);
      wave.push_back({at, level, vout});
      vout = outputAfter;
      wave.push_back({at, level, vout});
    };
    if (check.trip) {
      if (before.vin < check.trip->vth && vin >= check.trip->vth && vout != aboveUpper) {
        turnAt(check.trip->vth, aboveUpper);
      } else if (before.vin > -check.trip->vth && vin <= -check.trip->vth && vout == aboveUpper) {
        turnAt(-check.trip->vth, -aboveUpper);
      }
    }
    wave.push_back({t, vin, vout});
  }
  return wave;
}

std::string waveSvg(std::string_view name, const CheckInput& in, const DesignCheck& check,
                    const std::vector<WavePoint>& wave, bool simulated) {
  std::ostringstream svg;
  svgStart(svg, f.width, f.height,
           "Input and output of the " + std::string(name) + " Schmitt trigger against time, " +
               (simulated ? "simulated by ngspice" : "ideal"));

  const double peak = in.vin / 2;
  double vMax = std::max({peak, check.vsat, check.trip ? check.trip->vth : 0, 1e-9});
  for (const WavePoint& p : wave) vMax = std::max({vMax, std::abs(p.vin), std::abs(p.vout)});
  const Scale s{wave.empty() ? 1 : std::max(wave.back().t, 1e-15), vMax * 1.25};

  svgLine(svg, left, s.y(0), right, s.y(0), svgAxisStyle);
  svgLine(svg, left, top - 20, left, bottom + 10, svgAxisStyle);
  svgLabel(svg, right + 5, s.y(0) + 4, "t", "start");
  svgLabel(svg, left + 5, top - 24, "Volts", "start");
  svgLabel(svg, right, bottom + 28, svgFigure(s.tMax, "s"), "end");
  svgLabel(svg, left, bottom + 28, "0", "middle");

  if (check.trip) {
    const std::string trip = std::string("class=\"trip\" ") + svgTripStyle;
    const char* tripStyle = trip.c_str();
    svgLine(svg, left, s.y(check.trip->vth), right, s.y(check.trip->vth), tripStyle);
    svgLine(svg, left, s.y(-check.trip->vth), right, s.y(-check.trip->vth), tripStyle);
    svgLabel(svg, right, s.y(check.trip->vth) - 4, "+" + svgFigure(check.trip->vth, "V"), "end");
    svgLabel(svg, right, s.y(-check.trip->vth) + 14, "-" + svgFigure(check.trip->vth, "V"), "end");
  } else {
    svgFootnote(svg, f, "The trip points have no meaning.");
  }
  svgLabel(svg, left - 4, s.y(check.vsat) + 4, "+" + svgFigure(check.vsat, "V"), "end");
  svgLabel(svg, left - 4, s.y(-check.vsat) + 4, "-" + svgFigure(check.vsat, "V"), "end");

  const std::vector<WavePoint> points = thinned(wave, s);
  polyline(svg, points, s, &WavePoint::vin, "input", "stroke=\"#06c\" stroke-width=\"1.5\"");
  polyline(svg, points, s, &WavePoint::vout, "output", "stroke=\"black\" stroke-width=\"2\"");
  svg << "  <text x=\"" << right - 70 << "\" y=\"" << top - 24 << "\" fill=\"#06c\">Vin</text>\n";
  svg << "  <text x=\"" << right - 35 << "\" y=\"" << top - 24 << "\">Vout</text>\n";
  return svgEnd(svg);
}

}  // namespace kelvoran
