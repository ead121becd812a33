// The op-amp's dynamics as both reports write them: rows of text, marking
// the figures given on the command line, and the JSON's member.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "model/OpAmpProfile.h"

namespace kelvoran {

// "\nNE531N, compensated for ...:\n Gain 60000, gain-bandwidth 1 MHz,\n ..."
// (UTF-8), each figure named in `given` (by its JSON name) marked "(given)".
std::string dynamicsText(const std::string& part, const std::string& dynamicsCase,
                         const OpAmpDynamics& dynamics, const std::vector<std::string>& given);

// {openLoopGain, gainBandwidth, slewRate, outputResistance, inputOffset,
// inputBias}, in V/V, Hz, V/s, ohms, V and A.
nlohmann::ordered_json dynamicsJson(const OpAmpDynamics& dynamics);

}  // namespace kelvoran
