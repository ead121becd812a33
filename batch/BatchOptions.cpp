// kelvoran-design's command line: the trigger type and the long options.
#include "batch/BatchOptions.h"

#include <getopt.h>

#include <string_view>

namespace kelvoran {

const char* const batchUsage =
    "usage: kelvoran-design inverting|noninverting --freq HZ --vin VOLTS --vcc VOLTS "
    "--trig VOLTS [--tolerance 1|5|10] [--json] [--page FILE.png] [--loop FILE.svg] "
    "[--drive-c DIR]\n"
    "       kelvoran-design --help|--version\n";

namespace {

enum Option { freq = 256, vin, vcc, trig, tolerance, json, page, loop, driveC, help, version };

const option longOptions[] = {
    {"freq", required_argument, nullptr, freq},
    {"vin", required_argument, nullptr, vin},
    {"vcc", required_argument, nullptr, vcc},
    {"trig", required_argument, nullptr, trig},
    {"tolerance", required_argument, nullptr, tolerance},
    {"json", no_argument, nullptr, json},
    {"page", required_argument, nullptr, page},
    {"loop", required_argument, nullptr, loop},
    {"drive-c", required_argument, nullptr, driveC},
    {"help", no_argument, nullptr, help},
    {"version", no_argument, nullptr, version},
    {nullptr, 0, nullptr, 0},
};

ParsedOptions refused(std::string error) {
  return {std::nullopt, std::move(error)};
}

}  // namespace

ParsedOptions parseBatchOptions(int argc, char** argv) {
  BatchOptions options;
  bool given[4] = {false, false, false, false};
  opterr = 0;  // the reasons below say what was wrong
  for (;;) {
    const int option = getopt_long(argc, argv, ":", longOptions, nullptr);
    if (option == -1) break;
    switch (option) {
      case Option::freq:
        options.freq = optarg, given[0] = true;
        break;
      case Option::vin:
        options.vin = optarg, given[1] = true;
        break;
      case Option::vcc:
        options.vcc = optarg, given[2] = true;
        break;
      case Option::trig:
        options.trig = optarg, given[3] = true;
        break;
      case Option::tolerance:
        options.tolerance = optarg;
        break;
      case Option::json:
        options.json = true;
        break;
      case Option::page:
        options.pageFile = optarg;
        break;
      case Option::loop:
        options.loopFile = optarg;
        break;
      case Option::driveC:
        options.driveC = optarg;
        break;
      case Option::help:
        options.help = true;
        break;
      case Option::version:
        options.version = true;
        break;
      case ':':
        return refused(std::string(argv[optind - 1]) + " needs a value");
      default:
        return refused(std::string("unknown option ") + argv[optind - 1]);
    }
  }
  if (options.help || options.version) return {options, {}};

  if (optind >= argc) return refused("inverting or noninverting is missing");
  const std::string_view type = argv[optind];
  if (type == "inverting") {
    options.type = TriggerType::inverting;
  } else if (type == "noninverting") {
    options.type = TriggerType::noninverting;
  } else {
    return refused("the trigger is inverting or noninverting, not " + std::string(type));
  }
  if (optind + 1 < argc) return refused("one trigger type only: " + std::string(argv[optind + 1]));

  const char* names[4] = {"--freq", "--vin", "--vcc", "--trig"};
  for (int i = 0; i < 4; ++i) {
    if (!given[i]) return refused(std::string(names[i]) + " is missing");
  }
  return {options, {}};
}

}  // namespace kelvoran
