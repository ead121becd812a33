// kelvoran-design's command line: its options as a table, read into the
// values they give, with its usage and help.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/OutputFile.h"
#include "present/TriggerKinds.h"

namespace kelvoran {

// The command line of kelvoran-design, read: the values as the numbers they
// denote, the files as named.
struct BatchOptions {
  const TriggerKind* kind = &triggerKinds.front();
  std::optional<double> freq, vin, vcc, trig;           // always given
  std::optional<double> tolerance;                      // absent: as an empty entry on the form
  std::optional<double> gain, gbw, slew, rout, offset;  // the op-amp's figures given instead
  std::optional<double> sourceOhms;                     // the input's source resistance
  std::optional<double> vthHigh, vthLow;                // the thresholds, in place of --trig
  std::optional<double> vee;                            // the negative rail; absent: -vcc
  std::optional<double> vinMid;         // the input's centre; absent: the rails' midpoint
  std::optional<std::string> part;      // --part FILE.json, in place of the choice by frequency
  std::optional<OutputFile> schematic;  // --schematic FILE.svg
  bool listParts = false;               // prints the parts known
  bool json = false;
  bool strict = false;                // a warning of the check ends with status 3
  std::optional<OutputFile> page;     // --page FILE.png
  std::optional<OutputFile> loop;     // --loop FILE.svg
  std::optional<OutputFile> spice;    // --spice FILE.cir
  std::optional<OutputFile> wave;     // --wave FILE.svg
  bool simulate = false;              // runs the deck with ngspice
  std::optional<std::string> driveC;  // --drive-c DIR
  bool help = false;
  bool version = false;
  // --simulate-timeout SECONDS, above 0; absent: defaultSimulateTimeout
  std::optional<double> simulateTimeout;

  // The output files given, in the order of the options.
  std::vector<OutputFile> outputs() const;
  // Whether the design asks for more than the form's symmetric trigger on
  // a dual supply: thresholds, a negative rail, a centre, a part or a
  // schematic of its own.
  bool beyondTheForm() const;
  // Whether the report goes to standard output: unless an output file
  // named "-" takes it.
  bool reportShown() const;
};

// The result of reading the command line: the options, or why they make no
// command (the usage follows that reason).
struct ParsedOptions {
  std::optional<BatchOptions> options;
  std::string error;
};

// The usage lines.
std::string batchUsage();

// The usage, what the command does, each option and the exit statuses.
std::string batchHelp();

// A value as the command line takes it: a number as the form reads one, the
// whole text taken, optionally followed by one SI prefix (p, n, u or µ, m,
// k, M, G); nothing for anything else, the empty text among it.
std::optional<double> optionNumber(std::string_view text);

// Reads the arguments with getopt_long; call once per process.
ParsedOptions parseBatchOptions(int argc, char** argv);

}  // namespace kelvoran
