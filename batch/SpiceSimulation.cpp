// ngspice run as a separate command on a deck, and its printout read back.
#include "batch/SpiceSimulation.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

extern char** environ;

namespace kelvoran {

namespace {

namespace fs = std::filesystem;

// The folder of one run, removed with its files afterwards.
struct RunFolder {
  fs::path path;
  RunFolder() {
    std::string pattern = (fs::temp_directory_path() / "kelvoran-spice-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~RunFolder() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
};

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The deck with a control block before its ".end": run, then write the
// samples of the input and the output with one time column.
std::string withControls(const std::string& netlist, const fs::path& samples) {
  std::string deck = netlist;
  const std::size_t end = deck.rfind(".end");
  if (end != std::string::npos) deck.erase(end);
  deck += ".control\nset wr_singlescale\nrun\nwrdata " + samples.string() +
          " v(vin) v(vout)\n.endc\n.end\n";
  return deck;
}

// The first line of ngspice's error output that says something.
std::string firstError(const std::string& errors) {
  std::istringstream lines(errors);
  for (std::string line; std::getline(lines, line);) {
    if (line.find_first_not_of(" \t") != std::string::npos) return line;
  }
  return "no reason given";
}

}  // namespace

SimulationRun simulate(const std::string& netlist) {
  RunFolder folder;
  if (folder.path.empty()) {
    return {std::nullopt, std::string("cannot make a folder for ngspice: ") + std::strerror(errno)};
  }
  const fs::path deck = folder.path / "design.cir", samples = folder.path / "wave.data",
                 out = folder.path / "out", err = folder.path / "err";
  {
    std::ofstream file(deck, std::ios::binary);
    file << withControls(netlist, samples);
    if (!file.flush()) return {std::nullopt, "cannot write the deck for ngspice"};
  }

  std::string program = "ngspice", batch = "-b", deckPath = deck.string();
  char* argv[] = {program.data(), batch.data(), deckPath.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned == ENOENT) {
    return {std::nullopt,
            "--simulate needs ngspice, which is not installed (the Debian package ngspice)"};
  }
  if (spawned != 0) {
    return {std::nullopt, std::string("cannot run ngspice: ") + std::strerror(spawned)};
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return {std::nullopt, "ngspice failed on the design: " + firstError(contents(err))};
  }

  Simulation simulation = readMeasurements(contents(out));
  simulation.wave = readWave(contents(samples));
  if (simulation.wave.empty()) return {std::nullopt, "ngspice wrote no samples of the design"};
  return {simulation, {}};
}

Simulation readMeasurements(const std::string& printout) {
  std::map<std::string, double> values;
  std::istringstream lines(printout);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string name, equals;
    double value = 0;
    if (words >> name >> equals >> value && equals == "=") values.emplace(name, value);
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
  std::vector<WavePoint> wave;
  std::istringstream lines(samples);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    WavePoint point;
    if (words >> point.t >> point.vin >> point.vout) wave.push_back(point);
  }
  return wave;
}

}  // namespace kelvoran
