// kelvoran-design: designs one Schmitt trigger from the command line and
// prints the result and its check, for scripts.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "batch/BatchDesign.h"
#include "batch/BatchOptions.h"
#include "batch/BatchReport.h"
#include "batch/LoopSvg.h"
#include "platform/drive/DriveFolder.h"
#include "screen/ProgramEnd.h"

namespace {

// Exit statuses: a refused command line or value 2, an output file that
// cannot be written 1, a value file that fails 255 (as the program ends).
constexpr int written = 0, notWritten = 1, refused = 2, fatal = 255;

bool writeFile(const std::string& path, const std::string& contents) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << contents;
  file.close();
  return static_cast<bool>(file);
}

int cannotWrite(const std::string& path) {
  std::fprintf(stderr, "kelvoran-design: cannot write %s\n", path.c_str());
  return notWritten;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kelvoran;
  const ParsedOptions parsed = parseBatchOptions(argc, argv);
  if (!parsed.options) {
    std::fprintf(stderr, "kelvoran-design: %s\n%s", parsed.error.c_str(), batchUsage);
    return refused;
  }
  const BatchOptions& options = *parsed.options;
  if (options.help) {
    std::fputs(batchUsage, stdout);
    std::fputs(
        "Designs an inverting or noninverting Schmitt trigger as kelvoran does and checks it:\n"
        "the trip points that the standard resistors and the real output swing give, their\n"
        "spread over the resistor tolerance, warnings, and the nearest standard pair for the\n"
        "asked trigger point. See kelvoran-design(1).\n",
        stdout);
    return written;
  }
  if (options.version) {
    std::printf("kelvoran-design %s\n", KELVORAN_VERSION);
    return written;
  }

  const EnteredDesign entered = enterBatchParameters(options);
  if (!entered.record) {
    std::fprintf(stderr, "kelvoran-design: %s\n", entered.refusal.c_str());
    return refused;
  }

  DriveFolder drive = options.driveC ? DriveFolder(*options.driveC) : DriveFolder();
  BatchResult result;
  try {
    result = runBatchDesign(*entered.record, drive);
  } catch (const FatalError& error) {
    std::fprintf(stderr, "%s in module KELVORAN at address %s\n", error.message.c_str(),
                 error.location.c_str());
    return fatal;
  }

  if (options.pageFile && !writePng(result.page, *options.pageFile)) {
    return cannotWrite(*options.pageFile);
  }
  if (options.loopFile && !writeFile(*options.loopFile, loopSvg(result.input, result.check))) {
    return cannotWrite(*options.loopFile);
  }
  std::cout << (options.json ? jsonReport(result, entered.vccMin) : textReport(result));
  std::cout.flush();
  return std::cout ? written : notWritten;
}
