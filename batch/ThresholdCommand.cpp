// The command beyond the form: the part file, the design, the simulation,
// the files and the report.
#include "batch/ThresholdCommand.h"

#include "batch/CommandSteps.h"
#include "batch/PartFile.h"
#include "batch/SchematicSvg.h"
#include "batch/ThresholdReport.h"
#include "batch/ThresholdSpice.h"
#include "batch/ThresholdSvg.h"
#include "model/FatalError.h"
#include "platform/drive/DriveFolder.h"

namespace kelvoran {

using exitStatus::done;
using exitStatus::notWritten;
using exitStatus::warned;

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
    return endedFatally(error);
  }
  if (const auto* reason = std::get_if<std::string>(&designed)) return refusedWith(*reason);
  const ThresholdResult& result = std::get<ThresholdResult>(designed);

  const std::string deck = options.simulate || options.spice ? thresholdNetlist(result) : "";
  std::optional<Simulation> run;
  if (!simulateWhereAsked(options, deck, run)) return notWritten;
  std::optional<SimulationCheck> simulation;
  std::vector<WavePoint> wave;
  if (run) {
    wave = std::move(run->wave);
    simulation = compareThresholdSimulation(result, std::move(*run));
  }
  const SimulationCheck* simulated = simulation ? &*simulation : nullptr;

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
