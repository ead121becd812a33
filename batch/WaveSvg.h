// The input and output of a form design against time as an SVG picture
// (--wave): the ideal switching, or ngspice's simulated wave.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "batch/SpiceSimulation.h"
#include "design/DesignCheck.h"

namespace kelvoran {

// The ideal switching model of a checked design over two periods of the
// input, which starts at 0 rising: the output starts as though the input came
// from below -vth (+vsat inverting, -vsat noninverting) and turns over the
// moment the input crosses a trip point; with no trip points it never turns.
std::vector<WavePoint> idealWave(const CheckInput& input, const DesignCheck& check, double freq);

// The time-domain picture of a design of the named trigger type as an SVG:
// the input sine and the output against time, the two trip lines at the
// check's trip points, the axes labelled with SI prefixes. `simulated` names the source in
// the title: ngspice or the ideal model.
std::string waveSvg(std::string_view name, const CheckInput& input, const DesignCheck& check,
                    const std::vector<WavePoint>& wave, bool simulated);

}  // namespace kelvoran
