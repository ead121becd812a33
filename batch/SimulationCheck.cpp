// The simulated output crossings held against the design check's prediction.
#include "batch/SimulationCheck.h"

#include <algorithm>
#include <cmath>

#include "design/ReadableFigure.h"
#include "screen/Cp437.h"

namespace kelvoran {

namespace {

TripComparison compared(std::optional<double> simulated, std::optional<double> predicted) {
  TripComparison trip{simulated, predicted, std::nullopt, std::nullopt};
  if (simulated && predicted) {
    trip.differenceVolts = *simulated - *predicted;
    if (*predicted != 0) {
      trip.differencePercent = *trip.differenceVolts / std::abs(*predicted) * 100;
    }
  }
  return trip;
}

std::string volts(double value) {
  return cp437ToUtf8(readableFigure(value, "V"));
}

std::optional<double> levelOf(const std::optional<SwitchingEdge>& edge) {
  if (!edge) return std::nullopt;
  return edge->inputLevel;
}

// The simulated edge, where the settled output switched.
std::optional<SwitchingEdge> simulatedEdge(const Simulation& s, std::optional<double> level,
                                           std::optional<double> time, bool up, double vth,
                                           double peak, double freq) {
  if (!s.switched() || !level) return std::nullopt;
  SwitchingEdge edge{*level, std::nullopt};
  if (time) edge.delay = edgeDelay(*time, up, vth, peak, freq);
  return edge;
}

void warnAboutTrip(const char* name, const TripComparison& trip, double agreement,
                   std::vector<std::string>& warnings) {
  if (trip.differenceVolts && std::abs(*trip.differenceVolts) > agreement) {
    warnings.push_back("The simulated output crosses zero " + std::string(name) +
                       " at an input of " + volts(*trip.simulated) + ", the check's " +
                       volts(*trip.predicted) + ": it differs by " + volts(*trip.differenceVolts) +
                       ", more than " + volts(agreement) + ".");
  }
}

}  // namespace

double tripAgreement(double peak, double vth) {
  return std::max(0.02 * std::abs(peak), 0.05 * std::abs(vth));
}

SimulationCheck compareSimulation(const BatchResult& result, Simulation simulation) {
  SimulationCheck check;
  const DesignCheck& designCheck = result.check;
  const double peak = result.input.vin / 2, freq = result.record.freq;
  const double vth = designCheck.trip ? designCheck.trip->vth : 0;
  check.period = 1.0 / freq;
  check.agreement = tripAgreement(peak, vth);

  Switching& s = check.switching;
  s.up = simulatedEdge(simulation, simulation.tripUp, simulation.timeUp, true, vth, peak, freq);
  s.down =
      simulatedEdge(simulation, simulation.tripDown, simulation.timeDown, false, vth, peak, freq);
  s.outcome = switchingOutcome(s.up, s.down, vth, designCheck.t);

  const std::optional<Switching>& predicted = designCheck.switching;
  check.switchExpected = predicted && predicted->outcome != Switching::Outcome::never;
  check.up = compared(levelOf(s.up), predicted ? levelOf(predicted->up) : std::nullopt);
  check.down = compared(levelOf(s.down), predicted ? levelOf(predicted->down) : std::nullopt);

  const bool switched = simulation.switched();
  if (predicted && switched != check.switchExpected) {
    check.warnings.push_back(switched ? "The simulated output switches, where the check says it "
                                        "never does."
                                      : "The simulated output never switches, where the check "
                                        "says it does.");
  }
  warnAboutTrip("while the input rises", check.up, check.agreement, check.warnings);
  warnAboutTrip("while the input falls", check.down, check.agreement, check.warnings);
  check.simulation = std::move(simulation);
  return check;
}

}  // namespace kelvoran
