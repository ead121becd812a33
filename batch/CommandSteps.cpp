// The steps both of kelvoran-design's commands take alike.
#include "batch/CommandSteps.h"

#include <cstdio>

namespace kelvoran {

bool written(const OutputFile& file, const std::string& contents) {
  const std::optional<std::string> failure = writeOutput(file, contents);
  if (failure) std::fprintf(stderr, "kelvoran-design: %s\n", failure->c_str());
  return !failure;
}

int refusedWith(const std::string& reason) {
  std::fprintf(stderr, "kelvoran-design: %s\n", reason.c_str());
  return exitStatus::refused;
}

int endedFatally(const FatalError& error) {
  std::fprintf(stderr, "%s in module KELVORAN at address %s\n", error.message.c_str(),
               error.location.c_str());
  return exitStatus::fatal;
}

bool simulateWhereAsked(const BatchOptions& options, const std::string& deck,
                        std::optional<Simulation>& simulation) {
  simulation.reset();
  if (!options.simulate) return true;
  SimulationRun run = simulate(deck, options.simulateTimeout.value_or(defaultSimulateTimeout));
  if (!run.simulation) {
    std::fprintf(stderr, "kelvoran-design: %s\n", run.failure.c_str());
    return false;
  }
  simulation = std::move(run.simulation);
  return true;
}

}  // namespace kelvoran
