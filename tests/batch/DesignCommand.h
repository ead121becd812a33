// Running kelvoran-design (or another command) as a script does, for the
// batch tests: its status and what it wrote.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kelvoran::testing {

// What a run of a command left: its status and what it wrote.
struct Outcome {
  int status = -1;
  std::string out, err;
};

// Runs a command (found on PATH unless named by its path) with its
// arguments, standard output and error into files; `environment` entries
// (NAME=value) take the place of the test's own of the same name, and
// KELVORAN_DRIVE_C is taken out unless one of them sets it. Standard output
// goes to `standardOutput` instead where that is given (and `out` stays
// empty).
Outcome runCommand(std::vector<std::string> args, const std::vector<std::string>& environment = {},
                   const std::filesystem::path& standardOutput = {});

// runCommand for kelvoran-design with the arguments.
Outcome runDesign(const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment = {},
                  const std::filesystem::path& standardOutput = {});

// A file's bytes; empty when it cannot be read.
std::string contents(const std::filesystem::path& file);

// A design that the form accepts: inverting, 1 kHz, 10 V pk-pk, 15 V,
// trigger at 2 V.
inline const std::vector<std::string> plainDesign = {"inverting", "--freq", "1000",   "--vin", "10",
                                                     "--vcc",     "15",     "--trig", "2"};

}  // namespace kelvoran::testing
