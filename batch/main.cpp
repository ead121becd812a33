// kelvoran-design: designs one Schmitt trigger from the command line and
// prints the result and its check, for scripts.
#include <cstdio>
#include <optional>
#include <string>

#include "batch/BatchDesign.h"
#include "batch/BatchOptions.h"
#include "batch/BatchReport.h"
#include "batch/CommandSteps.h"
#include "batch/EndingSignals.h"
#include "batch/LoopSvg.h"
#include "batch/OutputFile.h"
#include "batch/SimulationCheck.h"
#include "batch/SpiceNetlist.h"
#include "batch/ThresholdCommand.h"
#include "batch/WaveSvg.h"
#include "model/FatalError.h"
#include "platform/drive/DriveFolder.h"

namespace {

using kelvoran::exitStatus::done;
using kelvoran::exitStatus::notWritten;
using kelvoran::exitStatus::refused;
using kelvoran::exitStatus::warned;

// The status once standard output is closed: notWritten when what went there
// may be lost.
int ended(int status) {
  if (const std::optional<std::string> failure = kelvoran::closeStandardOutput()) {
    std::fprintf(stderr, "kelvoran-design: %s\n", failure->c_str());
    return notWritten;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kelvoran;
  catchEndingSignals();
  const ParsedOptions parsed = parseBatchOptions(argc, argv);
  if (!parsed.options) {
    std::fprintf(stderr, "kelvoran-design: %s\n%s", parsed.error.c_str(), batchUsage().c_str());
    return refused;
  }
  const BatchOptions& options = *parsed.options;
  if (options.help) return ended(written(standardOutput, batchHelp()) ? done : notWritten);
  if (options.version) {
    const std::string version = std::string("kelvoran-design ") + KELVORAN_VERSION + "\n";
    return ended(written(standardOutput, version) ? done : notWritten);
  }

  if (options.listParts) return ended(listParts(options));
  // Thresholds, rails, a part or a schematic of its own: the circuit with a
  // reference, designed beyond the form.
  if (options.beyondTheForm()) return ended(runThresholdCommand(options));

  const EnteredDesign entered = enterBatchParameters(options);
  if (!entered.record) return refusedWith(entered.refusal);

  DriveFolder drive = options.driveC ? DriveFolder(*options.driveC) : DriveFolder();
  BatchResult result;
  try {
    result = runBatchDesign(*options.kind, *entered.record, drive, adjustmentsFrom(options));
  } catch (const FatalError& error) {
    return endedFatally(error);
  }

  // The deck once, for the simulation and --spice alike; the simulation
  // first: without it nothing is written.
  const std::string deck = options.simulate || options.spice ? spiceNetlist(result) : "";
  std::optional<Simulation> run;
  if (!simulateWhereAsked(options, deck, run)) return notWritten;
  std::optional<SimulationCheck> simulation;
  if (run) simulation = compareSimulation(result, std::move(*run));
  const SimulationCheck* simulated = simulation ? &*simulation : nullptr;

  // Each file the command line names, then the report where no file took
  // standard output.
  if (options.page && !written(*options.page, encodePng(result.page))) return ended(notWritten);
  if (options.loop &&
      !written(*options.loop, loopSvg(result.kind->name, result.input, result.check))) {
    return ended(notWritten);
  }
  if (options.spice && !written(*options.spice, deck)) return ended(notWritten);
  if (options.wave) {
    const std::vector<WavePoint> wave =
        simulation ? simulation->simulation.wave
                   : idealWave(result.input, result.check, result.record.freq);
    if (!written(*options.wave, waveSvg(result.kind->name, result.input, result.check, wave,
                                        simulation.has_value()))) {
      return ended(notWritten);
    }
  }
  const std::string report =
      options.json ? jsonReport(result, entered.vccMin, simulated) : textReport(result, simulated);
  if (options.reportShown() && !written(standardOutput, report)) return ended(notWritten);
  const bool warning = result.check.hasWarning() || (simulation && !simulation->warnings.empty());
  return ended(options.strict && warning ? warned : done);
}
