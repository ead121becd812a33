// ngspice run as a separate command on a deck, and its printout read back.
#include "batch/SpiceSimulation.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>

#include "batch/ChildProcess.h"
#include "batch/EndingSignals.h"
#include "batch/VisibleText.h"
#include "batch/WaveThinning.h"

namespace kelvoran {

namespace {

namespace fs = std::filesystem;

// The names of the run's files in its folder, ngspice's working folder: no
// path enters the deck.
constexpr const char* deckName = "design.cir";
constexpr const char* samplesName = "wave.data";

constexpr const char* limitText = "64 MiB";  // simulatorOutputLimit

constexpr const char* blanks = " \t\n\v\f\r";  // what separates words, as for a stream

// The folder of one run under TMPDIR, else under /tmp where TMPDIR is unset
// or unusable, removed with its files afterwards.
struct RunFolder {
  fs::path path;
  std::string failure;  // why there is none
  RunFolder() {
    const char* given = std::getenv("TMPDIR");
    for (const std::string& base : {std::string(given ? given : ""), std::string("/tmp")}) {
      if (base.empty()) continue;
      std::string pattern = base + "/kelvoran-spice-XXXXXX";
      if (mkdtemp(pattern.data())) {
        path = pattern;
        return;
      }
      failure = std::string("cannot make a folder for ngspice in TMPDIR or /tmp: ") +
                std::strerror(errno);
    }
  }
  ~RunFolder() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
};

// The samples file that ngspice wrote, up to simulatorOutputLimit bytes:
// its bytes, or why not. A missing file is empty; anything but a regular
// file is refused unopened.
std::optional<std::string> samplesIn(const fs::path& file, std::string& failure) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) return "";
  struct stat found {};
  if (fd < 0 || ::fstat(fd, &found) != 0 || !S_ISREG(found.st_mode)) {
    if (fd >= 0) ::close(fd);
    failure = "ngspice's samples of the design are no file";
    return std::nullopt;
  }
  std::string bytes;
  char buffer[65536];
  for (ssize_t count; (count = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      failure = std::string("cannot read ngspice's samples: ") + std::strerror(errno);
    } else if (bytes.size() + static_cast<std::size_t>(count) > simulatorOutputLimit) {
      failure = std::string("ngspice wrote more than ") + limitText + " of samples";
    } else {
      bytes.append(buffer, static_cast<std::size_t>(count));
      continue;
    }
    ::close(fd);
    return std::nullopt;
  }
  ::close(fd);
  return bytes;
}

// The deck with a control block before its ".end": run, then write the
// samples of the input and the output with one time column.
std::string withControls(const std::string& netlist) {
  std::string deck = netlist;
  const std::size_t end = deck.rfind(".end");
  if (end != std::string::npos) deck.erase(end);
  deck += std::string(".control\nset wr_singlescale\nrun\nwrdata ") + samplesName +
          " v(vin) v(vout)\n.endc\n.end\n";
  return deck;
}

// The first line of ngspice's error output that says something, with its
// control characters made visible.
std::string firstError(const std::string& errors) {
  std::istringstream lines(errors);
  for (std::string line; std::getline(lines, line);) {
    if (line.find_first_not_of(" \t\r") != std::string::npos) return visibleText(line);
  }
  return "no reason given";
}

std::string seconds(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// A word of ngspice's as a number, as far as it reads as one: nothing when
// it does not start with one; SimulatorOutputError for one that no figure
// (a single) can show.
std::optional<double> numberIn(const std::string& word) {
  char* end = nullptr;
  const double value = std::strtod(word.c_str(), &end);
  if (end == word.c_str()) return std::nullopt;
  if (!(std::abs(value) <= FLT_MAX)) {
    throw SimulatorOutputError("a number that is not finite: " + visibleText(word));
  }
  return value;
}

}  // namespace

SimulationRun simulate(const std::string& netlist, double limit) {
  // Made before the folder, so that a signal ends the command once the
  // folder is gone.
  const SignalWait signals;
  RunFolder folder;
  if (folder.path.empty()) return {std::nullopt, folder.failure};
  {
    std::ofstream file(folder.path / deckName, std::ios::binary);
    file << withControls(netlist);
    if (!file.flush()) return {std::nullopt, "cannot write the deck for ngspice"};
  }

  const ChildRun run = runChild({"ngspice", "-b", deckName}, folder.path.string(),
                                {limit, simulatorOutputLimit}, signals.fd());
  switch (run.end) {
    case ChildEnd::notStarted:
      if (run.error == ENOENT) {
        return {std::nullopt,
                "--simulate needs ngspice, which is not installed (the Debian package ngspice)"};
      }
      return {std::nullopt, std::string("cannot run ngspice: ") + std::strerror(run.error)};
    case ChildEnd::timedOut:
      return {std::nullopt, "ngspice did not finish within " + seconds(limit) + " s"};
    case ChildEnd::flooded:
      return {std::nullopt, std::string("ngspice wrote more than ") + limitText + " on its " +
                                (run.outFlooded ? "standard output" : "standard error")};
    case ChildEnd::interrupted:
      return {std::nullopt, "ngspice was stopped by a signal"};
    case ChildEnd::exited:
      break;
  }
  if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
    return {std::nullopt, "ngspice failed on the design: " + firstError(run.err)};
  }

  std::string failure;
  const std::optional<std::string> samples = samplesIn(folder.path / samplesName, failure);
  if (!samples) return {std::nullopt, failure};
  Simulation simulation;
  try {
    simulation = readMeasurements(run.out);
    simulation.wave = thinnedWave(readWave(*samples));
  } catch (const SimulatorOutputError& error) {
    return {std::nullopt, std::string("ngspice wrote ") + error.what()};
  }
  if (simulation.wave.empty()) return {std::nullopt, "ngspice wrote no samples of the design"};
  return {simulation, {}};
}

Simulation readMeasurements(const std::string& printout) {
  std::map<std::string, double> values;
  std::istringstream lines(printout);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string name, equals, word;
    if (!(words >> name >> equals >> word) || equals != "=") continue;
    if (const std::optional<double> value = numberIn(word)) values.emplace(name, *value);
  }
  const auto measured = [&](const char* name) -> std::optional<double> {
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
  Simulation simulation;
  simulation.tripUp = measured("tripup");
  simulation.tripDown = measured("tripdown");
  simulation.timeUp = measured("timeup");
  simulation.timeDown = measured("timedown");
  simulation.decideUp = measured("decideup");
  simulation.decideDown = measured("decidedown");
  simulation.voutMin = measured("voutmin");
  simulation.voutMax = measured("voutmax");
  return simulation;
}

std::vector<WavePoint> readWave(const std::string& samples) {
  // Read in place, the points reserved once: the samples may come near
  // simulatorOutputLimit.
  std::vector<WavePoint> wave;
  wave.reserve(static_cast<std::size_t>(std::count(samples.begin(), samples.end(), '\n')) + 1);
  std::string_view rest = samples;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    std::string words[3];
    for (std::string& word : words) {
      line.remove_prefix(std::min(line.find_first_not_of(blanks), line.size()));
      word = line.substr(0, line.find_first_of(blanks));
      line.remove_prefix(word.size());
    }
    if (words[2].empty()) continue;
    const std::optional<double> time = numberIn(words[0]), in = numberIn(words[1]),
                                out = numberIn(words[2]);
    if (!time || !in || !out) continue;
    if (!wave.empty() && *time < wave.back().t) {
      throw SimulatorOutputError("samples that go back in time, to " + visibleText(words[0]) +
                                 " s");
    }
    wave.push_back({*time, *in, *out});
  }
  return wave;
}

}  // namespace kelvoran
