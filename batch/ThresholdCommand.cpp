// The command beyond the form: the part file, the design, the simulation,
// the files and the report.
#include "batch/ThresholdCommand.h"

#include <cstdio>

#include "batch/OutputFile.h"
#include "batch/PartFile.h"
#include "batch/SchematicSvg.h"
#include "batch/ThresholdReport.h"
#include "batch/ThresholdSpice.h"
#include "batch/ThresholdSvg.h"
#include "model/FatalError.h"
#include "platform/drive/DriveFolder.h"

namespace kelvoran {

namespace {

// The statuses, as kelvoran-design's own.
constexpr int done = 0, notWritten = 1, refused = 2, warned = 3, fatal = 255;

const OutputFile standardOutput{"", "-"};

bool written(const OutputFile& file, const std::string& contents) {
  const std::optional<std::string> failure = writeOutput(file, contents);
  if (failure) std::fprintf(stderr, "kelvoran-design: %s\n", failure->c_str());
  return !failure;
}

int refusedWith(const std::string& reason) {
  std::fprintf(stderr, "kelvoran-design: %s\n", reason.c_str());
  return refused;
}

}  // namespace

int listParts(const BatchOptions& options) {
  std::vector<PartProfile> parts = builtInParts();
  if (options.part) {
    const PartRead read = readPartFile(*options.part);
    if (!read.part) return refusedWith(read.error);
    parts.push_back(*read.part);
  }
  const std::string listing = options.json ? partsJson(parts) : partListing(parts);
  return written(standardOutput, listing) ? done : notWritten;
}

int runThresholdCommand(const BatchOptions& options) {
  std::optional<PartProfile> part;
  if (options.part) {
    const PartRead read = readPartFile(*options.part);
    if (!read.part) return refusedWith(read.error);
    part = read.part;
  }
  DriveFolder drive = options.driveC ? DriveFolder(*options.driveC) : DriveFolder();
  std::variant<ThresholdResult, std::string> designed;
  try {
    designed = designWithThresholds(options, part, drive);
  } catch (const FatalError& error) {
    std::fprintf(stderr, "%s in module KELVORAN at address %s\n", error.message.c_str(),
                 error.location.c_str());
    return fatal;
  }
  if (const auto* reason = std::get_if<std::string>(&designed)) return refusedWith(*reason);
  const ThresholdResult& result = std::get<ThresholdResult>(designed);

  const std::string deck = options.simulate || options.spice ? thresholdNetlist(result) : "";
  std::optional<SimulationCheck> simulation;
  std::vector<WavePoint> wave;
  if (options.simulate) {
    SimulationRun run = simulate(deck, options.simulateTimeout.value_or(defaultSimulateTimeout));
    if (!run.simulation) {
      std::fprintf(stderr, "kelvoran-design: %s\n", run.failure.c_str());
      return notWritten;
    }
    wave = std::move(run.simulation->wave);
    simulation = compareThresholdSimulation(result, std::move(*run.simulation));
  }
  const SimulationCheck* simulated = simulation ? &*simulation : nullptr;

  if (options.page) {
    return refusedWith(
        "--page draws the form's own designs only: leave out --vth-high, "
        "--vth-low, --vee, --vin-mid, --part and --schematic");
  }
  if (options.loop && !written(*options.loop, thresholdLoopSvg(result))) return notWritten;
  if (options.spice && !written(*options.spice, deck)) return notWritten;
  if (options.wave) {
    if (!simulation) wave = idealThresholdWave(result);
    if (!written(*options.wave, thresholdWaveSvg(result, wave, simulation.has_value()))) {
      return notWritten;
    }
  }
  if (options.schematic && !written(*options.schematic, schematicSvg(result))) return notWritten;
  const std::string report =
      options.json ? thresholdJson(result, simulated) : thresholdText(result, simulated);
  if (options.reportShown() && !written(standardOutput, report)) return notWritten;
  const bool warning =
      !result.check.warnings.empty() || (simulation && !simulation->warnings.empty());
  return options.strict && warning ? warned : done;
}

}  // namespace kelvoran
