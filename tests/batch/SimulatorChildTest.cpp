// ngspice as kelvoran-design's child, with a fake ngspice first on PATH where
// the simulator misbehaves: hanging, flooding, writing numbers that are not
// finite or escape sequences, being signalled; and the real one under odd
// temporary folders.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "DesignCommand.h"
#include "tests/support/TemporaryFolder.h"

extern char** environ;

namespace kelvoran::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A fake ngspice first on PATH, in a folder of the test's own, which is
// TMPDIR too; FAKE_PID names the file where a script may leave its pid.
struct FakeSimulator {
  TemporaryFolder folder{"kelvoran-fake-ngspice"};
  fs::path bin = folder.path / "bin", tmp = folder.path / "tmp", pidFile = folder.path / "pid";

  explicit FakeSimulator(const std::string& script) {
    fs::create_directory(bin);
    fs::create_directory(tmp);
    std::ofstream(bin / "ngspice") << "#!/bin/sh\n" << script << "\n";
    fs::permissions(bin / "ngspice", fs::perms::owner_all);
  }
  std::vector<std::string> environment() const {
    return {"PATH=" + bin.string() + ":" + std::getenv("PATH"), "TMPDIR=" + tmp.string(),
            "FAKE_PID=" + pidFile.string()};
  }
  // What the runs left in TMPDIR.
  std::set<std::string> leftovers() const {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(tmp)) {
      found.insert(entry.path().filename().string());
    }
    return found;
  }
};

// Waits for a condition until the deadline; whether it came.
template <typename Condition>
bool waitFor(Condition condition, std::chrono::seconds deadline = 20s) {
  const auto until = std::chrono::steady_clock::now() + deadline;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// Whether a process runs: it exists and has not yet died (a process killed
// waits as a zombie until its parent, or init, takes it).
bool running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const std::size_t name = line.rfind(')');
  return name != std::string::npos && name + 2 < line.size() && line[name + 2] != 'Z' &&
         line[name + 2] != 'X';
}

// Whether the process stops running within the deadline; one that does not
// is killed, so that no test leaves it behind.
bool stops(pid_t pid) {
  if (waitFor([&] { return !running(pid); })) return true;
  kill(pid, SIGKILL);
  return false;
}

std::vector<std::string> simulatedWith(const std::vector<std::string>& more) {
  std::vector<std::string> args = plainDesign;
  args.push_back("--simulate");
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Samples of a plain switching wave, as wrdata writes them.
const char* goodSamples = "printf '0 0 -14\\n5e-4 5 14\\n1e-3 0 14\\n' > wave.data";

struct Misbehaviour {
  const char* name;
  std::string script;
  std::vector<std::string> options;
  std::string error;  // the whole of standard error
};

void PrintTo(const Misbehaviour& m, std::ostream* os) {
  *os << m.name;
}

const Misbehaviour misbehaviours[] = {
    {"Hangs", "sleep 1000", {"--simulate-timeout", "300m"}, "ngspice did not finish within 0.3 s"},
    {"HangsWithItsOutputsClosed",
     "exec >&- 2>&- <&-; sleep 1000",
     {"--simulate-timeout", "0.2"},
     "ngspice did not finish within 0.2 s"},
    {"FloodsItsOutput",
     "head -c 80000000 /dev/zero",
     {},
     "ngspice wrote more than 64 MiB on its standard output"},
    {"FloodsItsErrors",
     "head -c 80000000 /dev/zero >&2",
     {},
     "ngspice wrote more than 64 MiB on its standard error"},
    {"FloodsItsSamples",
     "head -c 70000000 /dev/zero > wave.data",
     {},
     "ngspice wrote more than 64 MiB of samples"},
    {"WritesAnInfiniteSample",
     "printf '0 0 -14\\n5e-4 inf 14\\n' > wave.data",
     {},
     "ngspice wrote a number that is not finite: inf"},
    {"WritesASampleNoSingleHolds",
     "printf '0 0 -14\\n1e39 1 14\\n' > wave.data",
     {},
     "ngspice wrote a number that is not finite: 1e39"},
    {"WritesAMeasurementThatIsNoNumber",
     std::string("echo 'tripup = nan'; ") + goodSamples,
     {},
     "ngspice wrote a number that is not finite: nan"},
    {"WritesSamplesBackInTime",
     "printf '0 0 -14\\n1e-3 1 14\\n5e-4 1 14\\n' > wave.data",
     {},
     "ngspice wrote samples that go back in time, to 5e-4 s"},
    // A clear screen, a window title and a lone C1 control.
    {"WritesEscapeSequencesToItsErrors",
     "printf 'Error: \\033[2J\\033]0;owned\\007 \\302\\233 \\316\\274 done\\n' >&2; exit 1",
     {},
     "ngspice failed on the design: Error: \\x1b[2J\\x1b]0;owned\\x07 \\xc2\\x9b \xce\xbc done"},
    {"SamplesAreAFolder", "mkdir wave.data", {}, "ngspice's samples of the design are no file"},
    // What held before, and holds still.
    {"Crashes", "kill -SEGV $$", {}, "ngspice failed on the design: no reason given"},
    {"WritesNothing", "exit 0", {}, "ngspice wrote no samples of the design"},
};

class MisbehavingSimulator : public ::testing::TestWithParam<Misbehaviour> {};

INSTANTIATE_TEST_SUITE_P(Fakes, MisbehavingSimulator, ::testing::ValuesIn(misbehaviours),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(MisbehavingSimulator, EndsWith1AndOneClearLineAndLeavesNothing) {
  const FakeSimulator fake(GetParam().script);
  const fs::path wave = fake.folder.path / "wave.svg";
  std::vector<std::string> options = GetParam().options;
  options.insert(options.end(), {"--wave", wave.string()});
  const Outcome outcome = runDesign(simulatedWith(options), fake.environment());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "kelvoran-design: " + GetParam().error + "\n");
  EXPECT_EQ(outcome.out, "");
  EXPECT_FALSE(fs::exists(wave));
  EXPECT_EQ(fake.leftovers(), std::set<std::string>{});
}

TEST(SimulatorChild, WhatOutlivesItIsStoppedAndItsFilesAreNamedRelatively) {
  // The deck and the samples are named in ngspice's own working folder, and
  // what the simulator leaves running is stopped with it.
  const FakeSimulator fake(std::string("sleep 1000 & echo $! > \"$FAKE_PID\"; ") +
                           "case $(pwd) in \"$TMPDIR\"/kelvoran-spice-*) ;; *) exit 1 ;; esac; " +
                           "test \"$2\" = design.cir && grep -q '^wrdata wave.data ' design.cir" +
                           " && " + goodSamples);
  const Outcome outcome = runDesign(simulatedWith({}), fake.environment());
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_TRUE(stops(std::stoi(contents(fake.pidFile))));
  EXPECT_EQ(fake.leftovers(), std::set<std::string>{});
}

// kelvoran-design started without waiting for it, its output in the
// folder.
class Started {
 public:
  Started(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
          const fs::path& folder) {
    std::vector<std::string> args{KELVORAN_DESIGN_BINARY};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env(environment);
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      bool replaced = false;
      for (const std::string& given : environment) {
        replaced = replaced || entry.substr(0, entry.find('=')) == given.substr(0, given.find('='));
      }
      if (!replaced) env.push_back(entry);
    }
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string err = (folder / "err").string();
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT, 0600);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Started() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;

  pid_t pid() const { return pid_; }

  // Its status as a shell gives it (128 + n after signal n), once it ended
  // within the deadline; -1 otherwise.
  int status(std::chrono::seconds deadline) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(5ms);
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
};

struct EndingSignal {
  const char* name;
  int signal;
  int status;
};

void PrintTo(const EndingSignal& s, std::ostream* os) {
  *os << s.name;
}

class SignalDuringTheSimulation : public ::testing::TestWithParam<EndingSignal> {};

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringTheSimulation,
                         ::testing::Values(EndingSignal{"Interrupt", SIGINT, 130},
                                           EndingSignal{"Terminate", SIGTERM, 143},
                                           EndingSignal{"HangUp", SIGHUP, 129}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SignalDuringTheSimulation, StopsTheSimulatorAndRemovesItsFolderBeforeTheUsualStatus) {
  const FakeSimulator fake(
      "echo $$ > \"$FAKE_PID.new\"; mv \"$FAKE_PID.new\" \"$FAKE_PID\"; "
      "exec sleep 1000");
  const fs::path wave = fake.folder.path / "wave.svg";
  Started design(simulatedWith({"--wave", wave.string()}), fake.environment(), fake.folder.path);
  ASSERT_GT(design.pid(), 0);
  ASSERT_TRUE(waitFor([&] { return fs::exists(fake.pidFile); }));
  const pid_t simulator = std::stoi(contents(fake.pidFile));
  ASSERT_EQ(fake.leftovers().size(), 1u);  // the run's folder

  ASSERT_EQ(kill(design.pid(), GetParam().signal), 0);
  EXPECT_EQ(design.status(20s), GetParam().status) << contents(fake.folder.path / "err");
  EXPECT_TRUE(stops(simulator));
  EXPECT_EQ(fake.leftovers(), std::set<std::string>{});
  EXPECT_FALSE(fs::exists(wave));
}

struct TemporaryFolderCase {
  const char* name;
  std::string tmpdir;  // under the test's folder; empty: unset
  bool makeFolder;     // else a regular file, or nothing when it ends in "missing"
};

void PrintTo(const TemporaryFolderCase& c, std::ostream* os) {
  *os << c.name;
}

const TemporaryFolderCase temporaryFolders[] = {
    {"Missing", "missing", false},
    {"ARegularFile", "file", false},
    {"WithASpace", "with space", true},
    // Were the path in the deck, ngspice would run the command on the line
    // after the newline.
    {"WithANewlineAndACommand", "x\nshell touch PWNED y", true},
};

class TemporaryFolderOfTheSimulation : public ::testing::TestWithParam<TemporaryFolderCase> {};

INSTANTIATE_TEST_SUITE_P(Tmpdirs, TemporaryFolderOfTheSimulation,
                         ::testing::ValuesIn(temporaryFolders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(TemporaryFolderOfTheSimulation, IsUsedAsItIsOrLeftForTheSystemsOwn) {
  TemporaryFolder folder{"kelvoran-tmpdir"};
  std::string tmpdir = (folder.path / GetParam().tmpdir).string();
  const std::string marker = (folder.path / "PWNED").string();
  const std::size_t placeholder = tmpdir.find("PWNED");
  if (placeholder != std::string::npos) tmpdir.replace(placeholder, 5, marker);
  if (GetParam().makeFolder) {
    fs::create_directories(tmpdir);
  } else if (GetParam().tmpdir == "file") {
    std::ofstream(tmpdir) << "not a folder";
  }
  const Outcome outcome = runDesign(simulatedWith({"--json"}), {"TMPDIR=" + tmpdir});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const nlohmann::json report = nlohmann::json::parse(outcome.out);
  EXPECT_TRUE(report["simulation"]["switched"].get<bool>()) << report["simulation"];
  EXPECT_FALSE(fs::exists(marker));
  if (GetParam().makeFolder) {
    EXPECT_TRUE(fs::is_empty(tmpdir));
  }
}

TEST(SimulateTimeout, TakesAValueAsTheOtherOptionsAndRefusesOneThatIsNoTime) {
  for (const char* value : {"0", "-1", "abc", "", "1e999"}) {
    const Outcome outcome = runDesign(simulatedWith({"--simulate-timeout", value}));
    EXPECT_EQ(outcome.status, 2) << value;
    EXPECT_NE(outcome.err.find("--simulate-timeout "), std::string::npos) << outcome.err;
  }
  const Outcome outcome = runDesign(simulatedWith({"--simulate-timeout", "1k"}));
  EXPECT_EQ(outcome.status, 0) << outcome.err;
}

TEST(Frequency, WhosePeriodNoFigureCanShowIsRefusedWithStatus2) {
  // Two periods of 5.8e-39 Hz pass the largest single (3.4e38); of 6e-39 Hz
  // they do not.
  std::vector<std::string> args = plainDesign;
  args[2] = "5.8e-39";
  Outcome outcome = runDesign(args);
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.err,
            "kelvoran-design: the period of 5.8e-39 Hz is too long for any figure to show\n");
  args[2] = "6e-39";
  outcome = runDesign(args);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
}

}  // namespace
}  // namespace kelvoran::testing
