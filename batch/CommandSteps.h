// What kelvoran-design's two commands, the form's designs and those beyond
// it, do alike: their exit statuses, an output written or the reason it was
// not, a value file's failure as the program reports it, and a simulation or
// the reason it did not run.
#pragma once

#include <optional>
#include <string>

#include "batch/BatchOptions.h"
#include "batch/OutputFile.h"
#include "batch/SpiceSimulation.h"
#include "model/FatalError.h"

namespace kelvoran {

// The exit statuses: done, an output that cannot be written or a simulation
// that cannot run, a refused command line or value, a warning of the check
// under --strict, a value file that fails (as the program ends).
namespace exitStatus {
inline constexpr int done = 0, notWritten = 1, refused = 2, warned = 3, fatal = 255;
}

// Standard output as an output file.
inline const OutputFile standardOutput{"", "-"};

// Writes one output; false once standard error says why it could not.
bool written(const OutputFile& file, const std::string& contents);

// Says why on standard error; exitStatus::refused.
int refusedWith(const std::string& reason);

// Prints a fatal error on standard error as the program does when it ends
// with one; exitStatus::fatal.
int endedFatally(const FatalError& error);

// Runs the deck in ngspice, within the options' time limit, where they ask
// for a simulation, and puts what it measured in simulation; false where it
// did not run, once standard error says why.
bool simulateWhereAsked(const BatchOptions& options, const std::string& deck,
                        std::optional<Simulation>& simulation);

}  // namespace kelvoran
