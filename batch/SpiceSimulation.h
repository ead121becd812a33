#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kelvoran {

// One sample of the simulated circuit: time (s), input and output (V).
struct WavePoint {
  double t = 0, vin = 0, vout = 0;
};

// What ngspice measured on a deck from spiceNetlist, and the waveform.
// Each edge is the last of the settled period: up while the input rises.
struct Simulation {
  std::optional<double> tripUp, tripDown;      // the input where the output crosses zero, V
  std::optional<double> timeUp, timeDown;      // when it does, s
  std::optional<double> decideUp, decideDown;  // the input where the op-amp decides, V
  std::optional<double> voutMin, voutMax;      // the output's extremes once settled, V
  std::vector<WavePoint> wave;

  // Whether the settled output took both signs.
  bool switched() const { return voutMin && voutMax && *voutMin < 0 && *voutMax > 0; }
};

// A run of ngspice: the simulation, or why there is none.
struct SimulationRun {
  std::optional<Simulation> simulation;
  std::string failure;  // a sentence, when there is no simulation
};

// Runs `ngspice -b` (found on PATH) on the deck in a folder of its own,
// with a control block added that writes the input and output samples.
SimulationRun simulate(const std::string& netlist);

// The measurements in ngspice's printout: lines "name = value"; a
// measurement that failed is absent.
Simulation readMeasurements(const std::string& printout);

// The samples of wrdata with one time column: t vin vout per line.
std::vector<WavePoint> readWave(const std::string& samples);

}  // namespace kelvoran
