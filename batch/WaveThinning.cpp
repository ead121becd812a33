// A simulated wave thinned to a fixed number of samples, drawn the same.
#include "batch/WaveThinning.h"

#include <algorithm>

namespace kelvoran {

std::vector<WavePoint> thinnedWave(const std::vector<WavePoint>& wave) {
  if (wave.empty()) return {};
  const double start = wave.front().t, length = wave.back().t - start;
  const auto span = [&](const WavePoint& p) {
    if (!(length > 0)) return std::size_t{0};
    const double at = (p.t - start) / length * static_cast<double>(waveSpans);
    return std::min(static_cast<std::size_t>(std::max(at, 0.0)), waveSpans - 1);
  };
  std::vector<std::size_t> picks;
  for (std::size_t first = 0; first < wave.size();) {
    const std::size_t here = span(wave[first]);
    std::size_t last = first, vinLow = first, vinHigh = first, voutLow = first, voutHigh = first;
    std::size_t firstTurn = 0, lastTurn = 0;
    while (last + 1 < wave.size() && span(wave[last + 1]) == here) {
      const std::size_t i = ++last;
      if (wave[i].vin < wave[vinLow].vin) vinLow = i;
      if (wave[i].vin > wave[vinHigh].vin) vinHigh = i;
      if (wave[i].vout < wave[voutLow].vout) voutLow = i;
      if (wave[i].vout > wave[voutHigh].vout) voutHigh = i;
      if ((wave[i - 1].vout < 0) != (wave[i].vout < 0)) {
        if (!firstTurn) firstTurn = i;
        lastTurn = i;
      }
    }
    picks.insert(picks.end(), {first, last, vinLow, vinHigh, voutLow, voutHigh});
    if (firstTurn) picks.insert(picks.end(), {firstTurn - 1, firstTurn, lastTurn - 1, lastTurn});
    first = last + 1;
  }
  std::sort(picks.begin(), picks.end());
  picks.erase(std::unique(picks.begin(), picks.end()), picks.end());
  std::vector<WavePoint> kept;
  kept.reserve(picks.size());
  for (std::size_t i : picks) kept.push_back(wave[i]);
  return kept;
}

}  // namespace kelvoran
