// The switching of the check or the simulation as the JSON reports write it:
// {outcome, up: {inputLevel, delay} | null, down: ...}.
#pragma once

#include <nlohmann/json.hpp>

#include "batch/JsonFigure.h"
#include "design/SwitchingPrediction.h"

namespace kelvoran {

inline nlohmann::ordered_json switchingEdgeJson(const std::optional<SwitchingEdge>& edge) {
  if (!edge) return nullptr;
  return {{"inputLevel", jsonFigure(edge->inputLevel)}, {"delay", jsonFigure(edge->delay)}};
}

inline const char* switchingOutcomeName(Switching::Outcome outcome) {
  switch (outcome) {
    case Switching::Outcome::switches:
      return "switches";
    case Switching::Outcome::late:
      return "late";
    case Switching::Outcome::never:
      break;
  }
  return "never";
}

inline nlohmann::ordered_json switchingJson(const Switching& switching) {
  return {{"outcome", switchingOutcomeName(switching.outcome)},
          {"up", switchingEdgeJson(switching.up)},
          {"down", switchingEdgeJson(switching.down)}};
}

}  // namespace kelvoran
