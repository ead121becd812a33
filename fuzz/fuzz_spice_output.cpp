// ngspice's printout and samples, whatever they hold: the readers never crash
// and either refuse them or give finite figures only, the samples in time
// order, and the thinned wave stays within its bound, a part of the wave.
// The input is the printout, a NUL, and the samples.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "batch/SpiceSimulation.h"
#include "batch/WaveThinning.h"

using namespace kelvoran;

namespace {

void requireFinite(const std::optional<double>& figure) {
  if (figure && !(std::abs(*figure) <= FLT_MAX)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string printout = input.substr(0, split);
  const std::string samples = split == std::string::npos ? "" : input.substr(split + 1);
  try {
    const Simulation simulation = readMeasurements(printout);
    for (const auto& figure :
         {simulation.tripUp, simulation.tripDown, simulation.timeUp, simulation.timeDown,
          simulation.decideUp, simulation.decideDown, simulation.voutMin, simulation.voutMax}) {
      requireFinite(figure);
    }
  } catch (const SimulatorOutputError&) {
  }
  try {
    const std::vector<WavePoint> wave = readWave(samples);
    for (std::size_t i = 0; i < wave.size(); ++i) {
      for (double value : {wave[i].t, wave[i].vin, wave[i].vout}) requireFinite(value);
      if (i > 0 && wave[i].t < wave[i - 1].t) std::abort();
    }
    const std::vector<WavePoint> thin = thinnedWave(wave);
    if (thin.size() > 10 * waveSpans || thin.size() > wave.size()) std::abort();
    if (!wave.empty() && (thin.front().t != wave.front().t || thin.back().t != wave.back().t)) {
      std::abort();
    }
  } catch (const SimulatorOutputError&) {
  }
  return 0;
}
