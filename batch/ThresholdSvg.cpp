// The loop and the waveform of a design beyond the form as SVG pictures.
#include "batch/ThresholdSvg.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "batch/SvgParts.h"

namespace kelvoran {

namespace {

// The frame, with room for the wider labels on the left.
constexpr SvgFrame f{.left = 60, .right = 440};
constexpr double width = f.width, left = f.left, right = f.right, top = f.top, bottom = f.bottom;

// Maps a range of values onto the picture's span.
struct Axis {
  double from, to, low, high;
  double at(double value) const { return from + (value - low) / (high - low) * (to - from); }
};

Axis padded(double low, double high, double from, double to) {
  const double pad = (high - low) * 0.08 + 1e-12;
  return {from, to, low - pad, high + pad};
}

const char* solid = "stroke=\"#a00\" stroke-width=\"2\" fill=\"none\"";
const char* thin = svgAxisStyle;
const char* dotted = "stroke=\"#888\" stroke-width=\"1\" stroke-dasharray=\"3,3\"";

}  // namespace

std::string thresholdLoopSvg(const ThresholdResult& r) {
  const Thresholds& t = r.check.thresholds;
  const OutputLevels& levels = r.problem.levels;
  const double inLow = std::min(t.low, r.vinMid - r.vin / 2);
  const double inHigh = std::max(t.high, r.vinMid + r.vin / 2);
  const Axis x = padded(inLow, inHigh, left, right);
  const Axis y = padded(levels.vol, levels.voh, bottom, top);
  std::ostringstream svg;
  svgStart(svg, width, f.height,
           std::string(r.kind->name) + std::string(" trigger: hysteresis loop"));
  svgLine(svg, left, bottom, right, bottom, thin);
  svgLine(svg, left, top, left, bottom, thin);
  svgLine(svg, x.at(r.vinMid - r.vin / 2), top, x.at(r.vinMid - r.vin / 2), bottom, dotted);
  svgLine(svg, x.at(r.vinMid + r.vin / 2), top, x.at(r.vinMid + r.vin / 2), bottom, dotted);
  // The loop: each level runs to the threshold where it turns over.
  const bool inverts = r.problem.wiring.inverts;
  const double first = inverts ? levels.voh : levels.vol,
               second = inverts ? levels.vol : levels.voh;
  svg << "  <polyline " << solid << " points=\"" << x.at(inLow) << "," << y.at(first) << " "
      << x.at(t.high) << "," << y.at(first) << " " << x.at(t.high) << "," << y.at(second) << " "
      << x.at(inHigh) << "," << y.at(second) << "\"/>\n";
  svg << "  <polyline " << solid << " points=\"" << x.at(inHigh) << "," << y.at(second) << " "
      << x.at(t.low) << "," << y.at(second) << " " << x.at(t.low) << "," << y.at(first) << " "
      << x.at(inLow) << "," << y.at(first) << "\"/>\n";
  svgLabel(svg, x.at(t.high), bottom + 16, "VH " + svgFigure(t.high, "V"));
  svgLabel(svg, x.at(t.low), bottom + 30, "VL " + svgFigure(t.low, "V"));
  svgLabel(svg, left - 4, y.at(levels.voh) + 4, svgFigure(levels.voh, "V"), "end");
  svgLabel(svg, left - 4, y.at(levels.vol) + 4, svgFigure(levels.vol, "V"), "end");
  svgLabel(svg, width / 2, 20, "Output against input, " + r.part.name);
  return svgEnd(svg);
}

std::vector<WavePoint> idealThresholdWave(const ThresholdResult& r) {
  const Thresholds& t = r.check.thresholds;
  const OutputLevels& levels = r.problem.levels;
  const bool inverts = r.problem.wiring.inverts;
  const double before = inverts ? levels.voh : levels.vol,
               after = inverts ? levels.vol : levels.voh;
  const int samples = 800;
  std::vector<WavePoint> wave;
  double out = before;
  for (int i = 0; i <= samples; ++i) {
    const double time = 2.0 / r.freq * i / samples;
    const double vin = r.vinMid + r.vin / 2 * std::sin(2 * std::numbers::pi * r.freq * time);
    if (vin >= t.high) out = after;
    if (vin <= t.low) out = before;
    wave.push_back({time, vin, out});
  }
  return wave;
}

std::string thresholdWaveSvg(const ThresholdResult& r, const std::vector<WavePoint>& wave,
                             bool simulated) {
  const Thresholds& t = r.check.thresholds;
  const OutputLevels& levels = r.problem.levels;
  double low = std::min({levels.vol, t.low, r.vinMid - r.vin / 2});
  double high = std::max({levels.voh, t.high, r.vinMid + r.vin / 2});
  double end = 0;
  for (const WavePoint& p : wave) {
    low = std::min({low, p.vin, p.vout});
    high = std::max({high, p.vin, p.vout});
    end = std::max(end, p.t);
  }
  const Axis y = padded(low, high, bottom, top);
  const Axis x{left, right, wave.empty() ? 0 : wave.front().t, end > 0 ? end : 1};
  std::ostringstream svg;
  svgStart(svg, width, f.height,
           std::string(r.kind->name) + std::string(" trigger against time, ") +
               (simulated ? "simulated by ngspice" : "ideal switching"));
  svgLine(svg, left, bottom, right, bottom, thin);
  svgLine(svg, left, top, left, bottom, thin);
  for (double level : {t.high, t.low}) svgLine(svg, left, y.at(level), right, y.at(level), dotted);
  const double mid = (levels.voh + levels.vol) / 2;
  svgLine(svg, left, y.at(mid), right, y.at(mid), thin);
  const auto trace = [&](const char* colour, bool output) {
    svg << "  <polyline stroke=\"" << colour << "\" stroke-width=\"1.5\" fill=\"none\" points=\"";
    for (const WavePoint& p : wave) svg << x.at(p.t) << "," << y.at(output ? p.vout : p.vin) << " ";
    svg << "\"/>\n";
  };
  trace("#06c", false);
  trace("#a00", true);
  svgLabel(svg, right, y.at(t.high) - 4, "VH " + svgFigure(t.high, "V"), "end");
  svgLabel(svg, right, y.at(t.low) + 14, "VL " + svgFigure(t.low, "V"), "end");
  svgLabel(svg, width / 2, 20,
           std::string("Input (blue) and output (red), ") + (simulated ? "ngspice" : "ideal"));
  svgLabel(svg, right, bottom + 16, svgFigure(end, "s"), "end");
  return svgEnd(svg);
}

}  // namespace kelvoran
