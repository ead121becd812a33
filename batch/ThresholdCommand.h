// kelvoran-design's run of a design beyond the form, and its list of parts.
#pragma once

#include "batch/BatchOptions.h"

namespace kelvoran {

// Designs, checks, simulates where asked and writes every output of the
// command line; the exit status, before standard output is closed.
int runThresholdCommand(const BatchOptions& options);

// --list-parts: the built-in parts, then the part file's where one is given.
int listParts(const BatchOptions& options);

}  // namespace kelvoran
