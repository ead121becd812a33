// kelvoran-design's command line: the trigger type and the long options.
#include "batch/BatchOptions.h"

#include <getopt.h>

#include <cmath>
#include <iterator>
#include <variant>

#include "batch/OutputFile.h"
#include "screen/TextFunctions.h"

namespace kelvoran {

namespace {

// Where an option's value goes: a switch, a number, a text or a file written.
using Field = std::variant<bool BatchOptions::*, std::optional<double> BatchOptions::*,
                           std::optional<std::string> BatchOptions::*,
                           std::optional<OutputFile> BatchOptions::*>;

// Which numbers an option takes besides the number syntax.
enum class Range { any, positive, notNegative, tolerance };

// One option: its name, where it goes, its value as the usage names it (none
// for a switch), what it does, whether every design needs it, and the
// numbers it takes.
struct OptionRow {
  const char* name;
  Field field;
  const char* value;
  const char* meaning;
  bool required = false;
  Range range = Range::any;
};

const OptionRow optionRows[] = {
    {"freq", &BatchOptions::freq, "HZ", "the frequency of operation in hertz", true},
    {"vin", &BatchOptions::vin, "VOLTS", "the input signal in volts peak-to-peak", true},
    {"vcc", &BatchOptions::vcc, "VOLTS", "the positive supply rail in volts", true},
    {"trig", &BatchOptions::trig, "VOLTS", "the trigger point on the input signal in volts", true},
    {"tolerance", &BatchOptions::tolerance, "1|5|10", "the resistor tolerance in per cent", false,
     Range::tolerance},
    {"json", &BatchOptions::json, nullptr, "prints one JSON object instead of the text"},
    {"strict", &BatchOptions::strict, nullptr, "status 3 when the check or the simulation warns"},
    {"page", &BatchOptions::page, "FILE.png", "writes the result page as a PNG picture"},
    {"loop", &BatchOptions::loop, "FILE.svg", "writes the hysteresis loop as an SVG picture"},
    {"spice", &BatchOptions::spice, "FILE.cir", "writes the circuit as a SPICE deck for ngspice"},
    {"simulate", &BatchOptions::simulate, nullptr, "runs the deck with ngspice and reports it"},
    {"simulate-timeout", &BatchOptions::simulateTimeout, "SECONDS",
     "stops ngspice after SECONDS (default 60)"},
    {"wave", &BatchOptions::wave, "FILE.svg", "writes input and output against time as SVG"},
    {"drive-c", &BatchOptions::driveC, "DIR", "reads the value files from DIR/KELVORAN"},
    {"gain", &BatchOptions::gain, "N", "the op-amp's open-loop gain instead of its own", false,
     Range::positive},
    {"gbw", &BatchOptions::gbw, "HZ", "its gain-bandwidth product in hertz instead", false,
     Range::positive},
    {"slew", &BatchOptions::slew, "V/S", "its slew rate in volts per second instead", false,
     Range::positive},
    {"rout", &BatchOptions::rout, "OHMS", "its output resistance in ohms instead", false,
     Range::notNegative},
    {"offset", &BatchOptions::offset, "VOLTS", "its input offset voltage in volts instead"},
    {"source-ohms", &BatchOptions::sourceOhms, "OHMS",
     "the input source's resistance in series with R1", false, Range::notNegative},
    {"vth-high", &BatchOptions::vthHigh, "VOLTS", "the input level where it switches, rising"},
    {"vth-low", &BatchOptions::vthLow, "VOLTS", "the input level where it switches, falling"},
    {"vee", &BatchOptions::vee, "VOLTS", "the negative rail (default -vcc; 0 a single supply)"},
    {"vin-mid", &BatchOptions::vinMid, "VOLTS", "the input's centre (default the rails' midpoint)"},
    {"part", &BatchOptions::part, "FILE.json", "designs with the op-amp of a part file"},
    {"list-parts", &BatchOptions::listParts, nullptr, "prints the parts it knows"},
    {"schematic", &BatchOptions::schematic, "FILE.svg", "writes the circuit as built as SVG"},
};

// getopt_long's codes: the rows from firstRow on, then --version (-h and
// --help share 'h').
constexpr int firstRow = 256;
constexpr int versionCode = firstRow + static_cast<int>(std::size(optionRows));

constexpr const char* command = "kelvoran-design";
constexpr std::size_t usageWidth = 79;

// An SI prefix and what it scales by: multiplier / divisor, each exact.
struct SiPrefix {
  std::string_view symbol;
  double multiplier, divisor;
};

const SiPrefix siPrefixes[] = {
    {"p", 1, 1e12},       {"n", 1, 1e9}, {"u", 1, 1e6}, {"\xc2\xb5", 1, 1e6},  // micro sign
    {"\xce\xbc", 1, 1e6},                                                      // Greek mu
    {"m", 1, 1e3},        {"k", 1e3, 1}, {"M", 1e6, 1}, {"G", 1e9, 1},
};

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

ParsedOptions refused(std::string error) {
  return {std::nullopt, std::move(error)};
}

std::string optionName(const OptionRow& row) {
  return std::string("--") + row.name;
}

// The option and its value as the usage shows it.
std::string usageItem(const OptionRow& row) {
  std::string item = optionName(row);
  if (row.value) item += std::string(" ") + row.value;
  return row.required ? item : "[" + item + "]";
}

// Stores an option's value; why it cannot, when it cannot.
std::optional<std::string> take(const OptionRow& row, const char* value, BatchOptions& options) {
  const std::string name = optionName(row);
  if (const auto* flag = std::get_if<bool BatchOptions::*>(&row.field)) {
    options.*(*flag) = true;
  } else if (const auto* number = std::get_if<std::optional<double> BatchOptions::*>(&row.field)) {
    options.*(*number) = optionNumber(value);
    const std::optional<double> read = options.*(*number);
    if (!read) return name + " takes a number such as 1000, 2.2e6 or 4.7k, not \"" + value + "\"";
    const std::string quoted = std::string(" not \"") + value + "\"";
    switch (row.range) {
      case Range::any:
        break;
      case Range::positive:
        if (!(*read > 0)) return name + " takes a number above 0," + quoted;
        break;
      case Range::notNegative:
        if (!(*read >= 0)) return name + " takes a number of 0 or more," + quoted;
        break;
      case Range::tolerance:
        if (*read != 1 && *read != 5 && *read != 10) return name + " takes 1, 5 or 10," + quoted;
        break;
    }
  } else if (const auto* text =
                 std::get_if<std::optional<std::string> BatchOptions::*>(&row.field)) {
    if (*value == '\0') {
      return name + (std::string_view(row.value) == "DIR" ? " takes a folder" : " takes a file") +
             ", not an empty name";
    }
    options.*(*text) = value;
  } else if (const auto* file =
                 std::get_if<std::optional<OutputFile> BatchOptions::*>(&row.field)) {
    if (*value == '\0') return name + " takes a file, or - for standard output, not an empty name";
    options.*(*file) = OutputFile{name, value};
  }
  return std::nullopt;
}

// Whether a required option was given.
bool given(const OptionRow& row, const BatchOptions& options) {
  return std::visit(
      [&](auto field) {
        if constexpr (std::is_same_v<decltype(field), bool BatchOptions::*>) {
          return options.*field;
        } else {
          return (options.*field).has_value();
        }
      },
      row.field);
}

// The trigger types' names, as the command line takes them, one after the
// other with between between them.
std::string kindNames(std::string_view between) {
  std::string names;
  for (const TriggerKind& kind : triggerKinds) {
    if (!names.empty()) names += between;
    names += kind.name;
  }
  return names;
}

// An output as a sentence names it.
std::string described(const OutputFile& output) {
  return output.option.empty() ? "the report on standard output"
                               : output.option + " " + output.path;
}

}  // namespace

std::vector<OutputFile> BatchOptions::outputs() const {
  std::vector<OutputFile> files;
  for (const OptionRow& row : optionRows) {
    const auto* file = std::get_if<std::optional<OutputFile> BatchOptions::*>(&row.field);
    if (file && this->*(*file)) files.push_back(*(this->*(*file)));
  }
  return files;
}

bool BatchOptions::beyondTheForm() const {
  return vthHigh || vthLow || vee || vinMid || part || schematic;
}

bool BatchOptions::reportShown() const {
  for (const OutputFile& file : outputs()) {
    if (file.path == "-") return false;
  }
  return true;
}

std::string batchUsage() {
  const std::string lead = std::string("usage: ") + command + " ";
  std::string usage = lead + kindNames("|");
  std::size_t lineStart = 0;
  for (const OptionRow& row : optionRows) {
    const std::string item = usageItem(row);
    if (usage.size() - lineStart + 1 + item.size() > usageWidth) {
      usage += "\n";
      lineStart = usage.size();
      usage += std::string(lead.size(), ' ') + item;
    } else {
      usage += " " + item;
    }
  }
  return usage + "\n       " + command + " -h|--help|--version\n";
}

std::string batchHelp() {
  std::string help = batchUsage();
  help += "Designs an " + kindNames(" or ") +
          " Schmitt trigger as kelvoran does and\n"
          "checks it: the trip points that the standard resistors and the real output\n"
          "swing give, their spread over the resistor tolerance, warnings, and the\n"
          "best standard pair for the asked trigger point.\n\n";
  const auto line = [&](std::string item, const char* meaning) {
    item.resize(std::max<std::size_t>(item.size() + 2, 26), ' ');
    help += "  " + item + meaning + "\n";
  };
  line(kindNames("|"), "the trigger to design");
  for (const OptionRow& row : optionRows) {
    line(optionName(row) + (row.value ? std::string(" ") + row.value : ""), row.meaning);
  }
  line("-h, --help", "prints this help");
  line("--version", "prints the version");
  help +=
      "\nA value is a number as the program's form reads one, with one SI prefix if\n"
      "wanted (p n u \xc2\xb5 m k M G): 1k is 1000, 4.7M is 4700000, 500m is 0.5.\n"
      "A FILE of - is standard output, which then carries that file instead of the\n"
      "report. Exit status: 0 done, 1 an output not written, 2 a wrong command line\n"
      "or value, 3 a warning with --strict, 255 a value file that fails.\n"
      "Where the output really switches comes from the op-amp's own typical figures\n"
      "(gain, gain-bandwidth, slew rate, output resistance, input offset); --gain,\n"
      "--gbw, --slew, --rout and --offset give others for one run.\n"
      "See kelvoran-design(1).\n";
  return help;
}

std::optional<double> optionNumber(std::string_view text) {
  const NumberRead read = readNumber(text);
  if (!read.digits) return std::nullopt;
  std::string_view rest = text.substr(read.length);
  while (!rest.empty() && isBlank(rest.back())) rest.remove_suffix(1);
  if (rest.empty()) return read.value;
  for (const SiPrefix& prefix : siPrefixes) {
    if (rest == prefix.symbol) return read.value * prefix.multiplier / prefix.divisor;
  }
  return std::nullopt;
}

ParsedOptions parseBatchOptions(int argc, char** argv) {
  std::vector<option> longOptions;
  for (const OptionRow& row : optionRows) {
    const int code = firstRow + static_cast<int>(&row - optionRows);
    longOptions.push_back({row.name, row.value ? required_argument : no_argument, nullptr, code});
  }
  longOptions.push_back({"help", no_argument, nullptr, 'h'});
  longOptions.push_back({"version", no_argument, nullptr, versionCode});
  longOptions.push_back({nullptr, 0, nullptr, 0});

  BatchOptions options;
  opterr = 0;  // the reasons below say what was wrong
  for (int code; (code = getopt_long(argc, argv, ":h", longOptions.data(), nullptr)) != -1;) {
    if (code == 'h') {
      options.help = true;
    } else if (code == versionCode) {
      options.version = true;
    } else if (code == ':') {
      return refused(std::string(argv[optind - 1]) + " needs a value");
    } else if (code == '?') {
      if (optopt != 0) return refused(std::string("unknown option -") + static_cast<char>(optopt));
      return refused(std::string("unknown option ") + argv[optind - 1]);
    } else if (auto error = take(optionRows[code - firstRow], optarg, options)) {
      return refused(*error);
    }
  }
  if (options.help || options.version || options.listParts) return {options, {}};

  if (optind >= argc) return refused(kindNames(" or ") + " is missing");
  const std::string_view type = argv[optind];
  options.kind = triggerKindNamed(type);
  if (!options.kind) {
    return refused("the trigger is " + kindNames(" or ") + ", not " + std::string(type));
  }
  if (optind + 1 < argc) return refused("one trigger type only: " + std::string(argv[optind + 1]));

  // Two thresholds stand in for the trigger point.
  const bool thresholds = options.vthHigh || options.vthLow;
  if (thresholds && options.trig) return refused("--trig or --vth-high and --vth-low, not both");
  if (options.beyondTheForm() && options.page) {
    return refused(
        "--page draws the form's own designs only: leave out --vth-high, "
        "--vth-low, --vee, --vin-mid, --part and --schematic");
  }
  if (options.beyondTheForm() && options.sourceOhms) {
    return refused(
        "--source-ohms takes the form's own designs only: leave out --vth-high, --vth-low, "
        "--vee, --vin-mid, --part and --schematic");
  }
  if (thresholds && !(options.vthHigh && options.vthLow)) {
    return refused(std::string(options.vthHigh ? "--vth-low" : "--vth-high") + " is missing");
  }
  for (const OptionRow& row : optionRows) {
    const bool standsIn = thresholds && std::string_view(row.name) == "trig";
    if (row.required && !standsIn && !given(row, options)) {
      return refused(optionName(row) + " is missing");
    }
  }
  if (options.simulateTimeout &&
      !(*options.simulateTimeout > 0 && std::isfinite(*options.simulateTimeout))) {
    return refused("--simulate-timeout takes a number of seconds above 0");
  }

  std::vector<OutputFile> written = options.outputs();
  if (options.json || options.reportShown()) written.push_back(OutputFile{"", "-"});
  if (const auto same = sameFile(written)) {
    return refused(described(written[same->first]) + " and " + described(written[same->second]) +
                   " are the same file");
  }
  return {options, {}};
}

}  // namespace kelvoran
