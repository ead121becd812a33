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

SwitchingCircuit symmetricSwitchingCircuit(const TriggerCircuit& circuit, double r1, double r2,
                                           double vsat, double vth, double peak, double freq,
                                           const OpAmpDynamics& dynamics) {
  SwitchingCircuit c;
  const double rout = dynamics.outputResistance;
  c.nodes = [&circuit, r1, r2, rout](double stage, double vin) {
    return circuit.nodes(stage, vin, r1, r2, rout);
  };
  c.inverts = circuit.inverts;
  c.voh = vsat;
  c.vol = -vsat;
  c.tripUp = vth;
  c.tripDown = -vth;
  c.peak = peak;
  c.freq = freq;
  c.dynamics = dynamics;
  return c;
}

Switching predictSwitching(const SwitchingCircuit& c) {
  Switching result;
  const OpAmpDynamics& d = c.dynamics;
  if (!(c.voh > c.vol && c.freq > 0 && d.openLoopGain > 0 && d.gainBandwidth > 0 &&
        d.slewRate > 0 && c.nodes)) {
    return result;
  }
  // The stage moves towards the midpoint of its limits plus gain x (its
  // input) at the dominant pole's rate, never faster than the slew rate,
  // and stays within its limits.
  const double mid = (c.voh + c.vol) / 2, half = (c.voh - c.vol) / 2;
  const double pole = 2 * std::numbers::pi * d.gainBandwidth / d.openLoopGain;
  const double omega = 2 * std::numbers::pi * c.freq;
  const double dt = 1 / c.freq / stepsPerPeriod;
  const auto input = [&](double t) { return c.centre + c.peak * std::sin(omega * t); };
  const auto nodes = [&](double stage, double t) { return c.nodes(stage, input(t)); };

  const auto rate = [&](const OpAmpNodes& at, double stage) {
    const double error = d.openLoopGain * (at.diff + d.inputOffset) - (stage - mid);
    return d.slewRate * std::tanh(pole * error / d.slewRate);
  };
  const auto limited = [&](double stage) { return std::clamp(stage, c.vol, c.voh); };
  const auto held = [&](double stage, double drive) {
    return (stage == c.voh && drive >= 0) || (stage == c.vol && drive <= 0);
  };

  // While the input rises the inverting trigger's output falls through its
  // midpoint; it starts high, as after the input came from below its trip
  // points.
  const bool upFalls = c.inverts;
  double stage = upFalls ? c.voh : c.vol;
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
      if (!held(stage, drive)) {
        const double halfway = limited(stage + drive * dt / 2);
        stage = limited(stage + rate(nodes(halfway, t + dt / 2), halfway) * dt);
      }
      const OpAmpNodes next = nodes(stage, t + dt);
      const double from = now.vout - mid, to = next.vout - mid;
      if ((from > 0) != (to > 0)) {
        const double at = t + dt * from / (from - to);
        (to > 0 ? rising : falling) = Crossing{at, input(at)};
      }
      now = next;
    }
    result.periods = period + 1;
    const std::optional<Crossing>& up = upFalls ? falling : rising;
    const std::optional<Crossing>& down = upFalls ? rising : falling;
    result.up.reset();
    result.down.reset();
    if (up && down) {
      result.up = SwitchingEdge{up->input,
                                edgeDelayAt(up->time, true, c.tripUp - c.centre, c.peak, c.freq)};
      result.down = SwitchingEdge{
          down->input, edgeDelayAt(down->time, false, c.tripDown - c.centre, c.peak, c.freq)};
    }
    if (std::abs(stage - start) <= settled * half) break;
  }
  return result;
}

Switching::Outcome switchingOutcomeAt(const std::optional<SwitchingEdge>& up,
                                      const std::optional<SwitchingEdge>& down, double tripUp,
                                      double tripDown, double allowedUp, double allowedDown) {
  if (!up || !down) return Switching::Outcome::never;
  const bool within = std::abs(up->inputLevel - tripUp) <= allowedUp &&
                      std::abs(down->inputLevel - tripDown) <= allowedDown;
  return within ? Switching::Outcome::switches : Switching::Outcome::late;
}

std::optional<double> edgeDelayAt(double crossing, bool up, double level, double peak,
                                  double freq) {
  if (!(peak > 0) || peak < std::abs(level)) return std::nullopt;
  const double omega = 2 * std::numbers::pi * freq, period = 1 / freq;
  // A rising sine passes the level at asin(level / peak), a falling one at
  // pi less that.
  const double passes = std::asin(level / peak);
  const double phase = up ? passes : std::numbers::pi - passes;
  const double delay = crossing - phase / omega;
  return delay - period * std::round(delay / period);
}

}  // namespace kelvoran
