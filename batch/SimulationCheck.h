// The simulation of a design held against its check: each trip point and
// delay beside the prediction, and the warnings where they part.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/BatchDesign.h"
#include "batch/SpiceSimulation.h"
#include "design/SwitchingPrediction.h"

namespace kelvoran {

// A simulated output crossing beside the check's prediction of it.
struct TripComparison {
  std::optional<double> simulated;          // V; none when the simulated output does not switch
  std::optional<double> predicted;          // the check's, V; none when it predicts none
  std::optional<double> differenceVolts;    // simulated - predicted
  std::optional<double> differencePercent;  // the same against |predicted|, when that is not 0
};

// The simulation held against the design check.
struct SimulationCheck {
  Simulation simulation;
  Switching switching;                // the simulated output's switching, as the check's
  TripComparison up, down;            // its crossings against the check's prediction
  double agreement = 0;               // the largest difference that agrees, V
  double midpoint = 0;                // of the output's two levels, V: where it crosses
  double period = 0;                  // of the input, s
  bool switchExpected = false;        // the check predicts that the output switches
  std::vector<std::string> warnings;  // plain sentences, UTF-8
};

// The largest difference between a simulated output crossing and the
// check's prediction that still agrees: 2 % of the input's peak or 5 % of
// the trip point, whichever is larger.
double tripAgreement(double peak, double vth);

// What a simulation is held against: the check's prediction and the circuit
// it predicts for.
struct PredictedCircuit {
  const std::optional<Switching>* predicted = nullptr;  // none: the check made no prediction
  double tripUp = 0, tripDown = 0;                      // the check's trip points, V
  double allowedUp = 0, allowedDown = 0;  // how far each edge switches within the tolerance, V
  double centre = 0, peak = 0, freq = 0;  // the input sine
  double midpoint = 0;                    // of the output's two levels, V
  double agreement = 0;                   // tripAgreement's figure, V
};

// The simulation held against a prediction, as compareSimulation says.
SimulationCheck compareSwitching(const PredictedCircuit& circuit, Simulation simulation);

// Compares the simulation with the check: whether the output switches (from
// the simulated output's sign changes alone) where the check predicts it
// does, and each edge's input level against the prediction.
SimulationCheck compareSimulation(const BatchResult& result, Simulation simulation);

}  // namespace kelvoran
