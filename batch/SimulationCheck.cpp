// The simulated trip points and delays held against the design check.
#include "batch/SimulationCheck.h"

#include <cmath>
#include <cstdio>

namespace kelvoran {

namespace {

TripComparison compared(std::optional<double> simulated, std::optional<double> computed) {
  TripComparison trip{simulated, computed, std::nullopt, std::nullopt};
  if (simulated && computed) {
    trip.differenceVolts = *simulated - *computed;
    if (*computed != 0) trip.differencePercent = *trip.differenceVolts / std::abs(*computed) * 100;
  }
  return trip;
}

std::string shown(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

void warnAboutTrip(const char* name, const TripComparison& trip,
                   std::vector<std::string>& warnings) {
  if (trip.differencePercent && std::abs(*trip.differencePercent) > tripAgreement) {
    warnings.push_back("The simulated " + std::string(name) + " trip point of " +
                       shown(*trip.simulated) + " V differs from the check's " +
                       shown(*trip.computed) + " V by " + shown(*trip.differencePercent) + " %.");
  }
}

void warnAboutDelay(const char* name, std::optional<double> delay, double period,
                    std::vector<std::string>& warnings) {
  if (delay && *delay > period / 10) {
    warnings.push_back("The output switches " + shown(*delay * 1e6) + " \u00b5s after the " +
                       std::string(name) +
                       " decision, more than a tenth of the input's period: "
                       "it switches late at this frequency.");
  }
}

}  // namespace

SimulationCheck compareSimulation(const BatchResult& result, Simulation simulation) {
  SimulationCheck check;
  const std::optional<double> vth = result.check.vth;
  check.up = compared(simulation.tripUp, vth);
  check.down = compared(simulation.tripDown, vth ? std::optional(-*vth) : std::nullopt);
  check.period = 1.0 / result.record.freq;
  check.switchExpected = vth && result.input.vin / 2 >= *vth;

  // Where the input's peak lies within the agreement of the trip point, the
  // simulation may switch or not without contradicting the check.
  const bool switched = simulation.switched();
  const bool borderline =
      vth && std::abs(result.input.vin / 2 - *vth) <= *vth * tripAgreement / 100;
  if (vth && switched != check.switchExpected && !borderline) {
    check.warnings.push_back(switched ? "The simulated output switches, where the check says it "
                                        "never does."
                                      : "The simulated output never switches, where the check "
                                        "says it does.");
  }
  if (switched) {
    warnAboutTrip("upper", check.up, check.warnings);
    warnAboutTrip("lower", check.down, check.warnings);
    warnAboutDelay("upper", simulation.delayUp, check.period, check.warnings);
    warnAboutDelay("lower", simulation.delayDown, check.period, check.warnings);
  }
  check.simulation = std::move(simulation);
  return check;
}

}  // namespace kelvoran
