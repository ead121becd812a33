// The simulated output crossings held against the design check's prediction.
#include "batch/SimulationCheck.h"

#include <algorithm>
#include <cmath>

#include "design/ReadableFigure.h"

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
  return readableFigureUtf8(value, "V");
}

std::optional<double> levelOf(const std::optional<SwitchingEdge>& edge) {
  if (!edge) return std::nullopt;
  return edge->inputLevel;
}

// The simulated edge, where the settled output switched.
std::optional<SwitchingEdge> simulatedEdge(const Simulation& s, const PredictedCircuit& c,
                                           std::optional<double> level, std::optional<double> time,
                                           bool up) {
  if (!s.switchedAbout(c.midpoint) || !level) return std::nullopt;
  SwitchingEdge edge{*level, std::nullopt};
  const double trip = (up ? c.tripUp : c.tripDown) - c.centre;
  if (time) edge.delay = edgeDelayAt(*time, up, trip, c.peak, c.freq);
  return edge;
}

void warnAboutTrip(const char* name, const TripComparison& trip, double agreement, double midpoint,
                   std::vector<std::string>& warnings) {
  if (trip.differenceVolts && std::abs(*trip.differenceVolts) > agreement) {
    const std::string crosses =
        midpoint == 0 ? "zero " : "its midpoint of " + volts(midpoint) + " ";
    warnings.push_back("The simulated output crosses " + crosses + std::string(name) +
                       " at an input of " + volts(*trip.simulated) + ", the check's " +
                       volts(*trip.predicted) + ": it differs by " + volts(*trip.differenceVolts) +
                       ", more than " + volts(agreement) + ".");
  }
}

}  // namespace

double tripAgreement(double peak, double vth) {
  return std::max(0.02 * std::abs(peak), 0.05 * std::abs(vth));
}

SimulationCheck compareSwitching(const PredictedCircuit& c, Simulation simulation) {
  SimulationCheck check;
  check.period = 1.0 / c.freq;
  check.agreement = c.agreement;
  check.midpoint = c.midpoint;

  Switching& s = check.switching;
  s.up = simulatedEdge(simulation, c, simulation.tripUp, simulation.timeUp, true);
  s.down = simulatedEdge(simulation, c, simulation.tripDown, simulation.timeDown, false);
  s.outcome = switchingOutcomeAt(s.up, s.down, c.tripUp, c.tripDown, c.allowedUp, c.allowedDown);

  const std::optional<Switching>* predicted = c.predicted && *c.predicted ? c.predicted : nullptr;
  check.switchExpected = predicted && (*predicted)->outcome != Switching::Outcome::never;
  check.up = compared(levelOf(s.up), predicted ? levelOf((*predicted)->up) : std::nullopt);
  check.down = compared(levelOf(s.down), predicted ? levelOf((*predicted)->down) : std::nullopt);

  const bool switched = simulation.switchedAbout(c.midpoint);
  if (predicted && switched != check.switchExpected) {
    check.warnings.push_back(switched ? "The simulated output switches, where the check says it "
                                        "never does."
                                      : "The simulated output never switches, where the check "
                                        "says it does.");
  }
  warnAboutTrip("while the input rises", check.up, check.agreement, c.midpoint, check.warnings);
  warnAboutTrip("while the input falls", check.down, check.agreement, c.midpoint, check.warnings);
  check.simulation = std::move(simulation);
  return check;
}

SimulationCheck compareSimulation(const BatchResult& result, Simulation simulation) {
  const DesignCheck& designCheck = result.check;
  const double vth = designCheck.trip ? designCheck.trip->vth : 0;
  PredictedCircuit circuit;
  circuit.predicted = &designCheck.switching;
  circuit.tripUp = vth;
  circuit.tripDown = -vth;
  circuit.allowedUp = circuit.allowedDown = designCheck.t * vth;
  circuit.peak = result.input.vin / 2;
  circuit.freq = result.record.freq;
  circuit.agreement = tripAgreement(circuit.peak, vth);
  return compareSwitching(circuit, std::move(simulation));
}

}  // namespace kelvoran
