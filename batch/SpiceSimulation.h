// ngspice run on a deck as a separate command, and what it measured and
// sampled, read back.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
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
  std::optional<double> tripUp, tripDown;      // the input where the output crosses its midpoint, V
  std::optional<double> timeUp, timeDown;      // when it does, s
  std::optional<double> decideUp, decideDown;  // the input where the op-amp decides, V
  std::optional<double> voutMin, voutMax;      // the output's extremes once settled, V
  std::vector<WavePoint> wave;

  // Whether it passed `level` both ways: the midpoint of its two levels.
  bool switchedAbout(double level) const {
    return voutMin && voutMax && *voutMin<level&& * voutMax> level;
  }
};

// A run of ngspice: the simulation, or why there is none.
struct SimulationRun {
  std::optional<Simulation> simulation;
  std::string failure;  // a sentence, when there is no simulation
};

// How long ngspice may take unless the command line says otherwise, in
// seconds, and how much it may write on each of its outputs and as samples.
constexpr double defaultSimulateTimeout = 60;
constexpr std::size_t simulatorOutputLimit = std::size_t{64} << 20;

// Runs `ngspice -b` (found on PATH) on the deck in a folder of its own under
// TMPDIR (else /tmp), which is its working folder, with a control block added
// that writes the input and output samples there. Past `seconds`, or past
// simulatorOutputLimit, ngspice's whole process group is killed; an ending
// signal (catchEndingSignals) does the same and then ends the command. The
// folder is always removed, and the wave comes back thinned (thinnedWave).
SimulationRun simulate(const std::string& netlist, double seconds = defaultSimulateTimeout);

// Simulator output that no figure can be made of: a number that is not
// finite as a single, samples out of time order.
struct SimulatorOutputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The measurements in ngspice's printout: lines "name = value"; a
// measurement that failed is absent. Throws SimulatorOutputError for a
// value that is not finite.
Simulation readMeasurements(const std::string& printout);

// The samples of wrdata with one time column: t vin vout per line. Throws
// SimulatorOutputError for a sample that is not finite or goes back in time.
std::vector<WavePoint> readWave(const std::string& samples);

}  // namespace kelvoran
