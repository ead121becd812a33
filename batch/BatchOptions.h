#pragma once

#include <optional>
#include <string>

#include "design/DesignCheck.h"

namespace kelvoran {

// The command line of kelvoran-design, as typed: the values stay texts until
// they are read the way the form reads its entries.
struct BatchOptions {
  TriggerType type = TriggerType::inverting;
  std::string freq, vin, vcc, trig;
  std::optional<std::string> tolerance;  // absent: as an empty entry on the form
  bool json = false;
  std::optional<std::string> pageFile;  // --page FILE.png
  std::optional<std::string> loopFile;  // --loop FILE.svg
  std::optional<std::string> driveC;    // --drive-c DIR
  bool help = false;
  bool version = false;
};

// The result of reading the command line: the options, or why they make no
// command (the usage line follows that reason).
struct ParsedOptions {
  std::optional<BatchOptions> options;
  std::string error;
};

// The usage line.
extern const char* const batchUsage;

// Reads the arguments with getopt_long; call once per process.
ParsedOptions parseBatchOptions(int argc, char** argv);

}  // namespace kelvoran
