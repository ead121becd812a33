// The pictures of a design beyond the form: its hysteresis loop, its input
// and output against time, and its schematic as built.
#pragma once

#include <string>
#include <vector>

#include "batch/SpiceSimulation.h"
#include "batch/ThresholdRun.h"

namespace kelvoran {

// The output against the input: both levels, both thresholds, the input's
// reach dotted.
std::string thresholdLoopSvg(const ThresholdResult& result);

// The ideal switching over two periods: the input starts at its centre
// rising, the output at the level it holds once the input came from below,
// and turns over the moment the input crosses a threshold.
std::vector<WavePoint> idealThresholdWave(const ThresholdResult& result);

// Input and output against time, with the thresholds and the output's
// midpoint; `simulated` names ngspice or the ideal model as the source.
std::string thresholdWaveSvg(const ThresholdResult& result, const std::vector<WavePoint>& wave,
                             bool simulated);

}  // namespace kelvoran
