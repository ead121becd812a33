// The switching prediction: the op-amp's first-order macro-model stepped in
// time against the input's sine, and the output's zero crossings read off.
#include "design/SwitchingPrediction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvoran {

namespace {

// Steps per period: the input moves by at most 2 pi peak / steps in one, a
// small part of the 2 % of its peak that a prediction is held to.
constexpr int stepsPerPeriod = 4000;

// A period has repeated once it ends this near, as a part of vsat, to where
// it started.
constexpr double settled = 1e-6;

struct Crossing {
  double time = 0;   // s
  double input = 0;  // V
};

}  // namespace

Switching predictSwitching(const SwitchingCircuit& c) {
  Switching result;
  const OpAmpDynamics& d = c.dynamics;
  if (!(c.vsat > 0 && c.freq > 0 && d.openLoopGain > 0 && d.gainBandwidth > 0 && d.slewRate > 0)) {
    return result;
  }
  // The stage moves towards gain x (its input) at the dominant pole's rate,
  // never faster than the slew rate, and stays within +-vsat.
  const double pole = 2 * std::numbers::pi * d.gainBandwidth / d.openLoopGain;
  const double omega = 2 * std::numbers::pi * c.freq;
  const double dt = 1 / c.freq / stepsPerPeriod;
  const auto input = [&](double t) { return c.peak * std::sin(omega * t); };
  const auto nodes = [&](double stage, double t) {
    return c.circuit->nodes(stage, input(t), c.r1, c.r2, d.outputResistance);
  };

  const auto rate = [&](const OpAmpNodes& at, double stage) {
    const double error = d.openLoopGain * (at.diff + d.inputOffset) - stage;
    return d.slewRate * std::tanh(pole * error / d.slewRate);
  };
  const auto limited = [&](double stage) { return std::clamp(stage, -c.vsat, c.vsat); };

  // While the input rises the inverting trigger's output falls through
  // zero; it starts high, as after the input came from below -vth.
  const bool upFalls = c.circuit->inverts;
  double stage = upFalls ? c.vsat : -c.vsat;
  OpAmpNodes now = nodes(stage, 0);
  for (int period = 0; period < mostSwitchingPeriods; ++period) {
    const double start = stage;
    std::optional<Crossing> rising, falling;
    for (int step = 0; step < stepsPerPeriod; ++step) {
      const double t = static_cast<double>(period * stepsPerPeriod + step) * dt;
      // A stage held at a limit by its own input stays there: most of a
      // period. Elsewhere the midpoint rule: the rate at half a step on
      // decides the step.
      const double drive = rate(now, stage);
      if (!(std::abs(stage) == c.vsat && drive * stage >= 0)) {
        const double half = limited(stage + drive * dt / 2);
        stage = limited(stage + rate(nodes(half, t + dt / 2), half) * dt);
      }
      const OpAmpNodes next = nodes(stage, t + dt);
      if ((now.vout > 0) != (next.vout > 0)) {
        const double at = t + dt * now.vout / (now.vout - next.vout);
        (next.vout > 0 ? rising : falling) = Crossing{at, input(at)};
      }
      now = next;
    }
    result.periods = period + 1;
    const std::optional<Crossing>& up = upFalls ? falling : rising;
    const std::optional<Crossing>& down = upFalls ? rising : falling;
    result.up.reset();
    result.down.reset();
    if (up && down) {
      result.up = SwitchingEdge{up->input, edgeDelay(up->time, true, c.vth, c.peak, c.freq)};
      result.down = SwitchingEdge{down->input, edgeDelay(down->time, false, c.vth, c.peak, c.freq)};
    }
    if (std::abs(stage - start) <= settled * c.vsat) break;
  }
  return result;
}

Switching::Outcome switchingOutcome(const std::optional<SwitchingEdge>& up,
                                    const std::optional<SwitchingEdge>& down, double vth,
                                    double t) {
  if (!up || !down) return Switching::Outcome::never;
  const double allowed = t * vth;
  const bool within =
      std::abs(up->inputLevel - vth) <= allowed && std::abs(down->inputLevel + vth) <= allowed;
  return within ? Switching::Outcome::switches : Switching::Outcome::late;
}

std::optional<double> edgeDelay(double crossing, bool up, double vth, double peak, double freq) {
  if (!(peak > 0) || peak < vth) return std::nullopt;
  const double omega = 2 * std::numbers::pi * freq, period = 1 / freq;
  const double phase = std::asin(vth / peak) + (up ? 0 : std::numbers::pi);
  const double delay = crossing - phase / omega;
  return delay - period * std::round(delay / period);
}

}  // namespace kelvoran
