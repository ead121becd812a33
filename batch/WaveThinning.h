// A simulated wave thinned to a bounded number of samples that draw the
// same curve.
#pragma once

#include <cstddef>
#include <vector>

#include "batch/SpiceSimulation.h"

namespace kelvoran {

// How many spans of time a thinned wave keeps at most 10 samples in: more
// than the wave picture has columns.
constexpr std::size_t waveSpans = 512;

// A wave in time order thinned to at most 10 samples in each of waveSpans
// equal spans of its time: the first and the last, each trace's lowest and
// highest, and the two on either side of the output's first and last change
// of sign, in time order. Drawn at no more than one span a column, it is the
// same curve as the whole wave.
std::vector<WavePoint> thinnedWave(const std::vector<WavePoint>& wave);

}  // namespace kelvoran
