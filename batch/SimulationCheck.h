#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/BatchDesign.h"
#include "batch/SpiceSimulation.h"

namespace kelvoran {

// A simulated trip point beside the check's.
struct TripComparison {
  std::optional<double> simulated;          // V; none when ngspice saw no decision
  std::optional<double> computed;           // the check's, V; none when it has none
  std::optional<double> differenceVolts;    // simulated - computed
  std::optional<double> differencePercent;  // the same against |computed|, when that is not 0
};

// The simulation held against the design check.
struct SimulationCheck {
  Simulation simulation;
  TripComparison up, down;
  double period = 0;                  // of the input, s
  bool switchExpected = false;        // the check's trip points lie within the input's peaks
  std::vector<std::string> warnings;  // plain sentences, UTF-8
};

// Largest difference between a simulated trip point and the check's, per
// cent, before it is a warning.
constexpr double tripAgreement = 1.0;

// Compares the simulation with the check: the trip points (upper against
// +vth, lower against -vth), whether the output switched where the check
// says it does (unless the input's peak lies within the agreement of vth),
// and each delay against a tenth of the input's period.
SimulationCheck compareSimulation(const BatchResult& result, Simulation simulation);

}  // namespace kelvoran
