// A figure as the JSON reports write it: null where it has no meaning.
#pragma once

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

namespace kelvoran {

// A figure worked out from a design in the JSON report, as the shortest
// decimal that reads back as the double; null where it has no meaning.
inline nlohmann::ordered_json jsonFigure(std::optional<double> value) {
  if (!value || !std::isfinite(*value)) return nullptr;
  return *value;
}

}  // namespace kelvoran
