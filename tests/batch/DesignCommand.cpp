// Running kelvoran-design as a script does, for the batch tests.
#include "DesignCommand.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string_view>

#include "tests/support/TemporaryFolder.h"

extern char** environ;

namespace kelvoran::testing {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

Outcome runCommand(std::vector<std::string> args, const std::vector<std::string>& environment,
                   const fs::path& standardOutput) {
  TemporaryFolder folder{"kelvoran-design"};
  const std::string out = (folder.path / "out").string(), err = (folder.path / "err").string();
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  const auto setting = [](std::string_view entry) { return entry.substr(0, entry.find('=') + 1); };
  for (char** e = environ; *e; ++e) {
    const std::string_view name = setting(*e);
    bool replaced = name == "KELVORAN_DRIVE_C=";
    for (const std::string& given : environment) replaced = replaced || setting(given) == name;
    if (!replaced) env.emplace_back(*e);
  }
  env.insert(env.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (standardOutput.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, standardOutput.c_str(), O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  Outcome outcome;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  outcome.out = contents(out);
  outcome.err = contents(err);
  return outcome;
}

Outcome runDesign(const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment, const fs::path& standardOutput) {
  std::vector<std::string> args{KELVORAN_DESIGN_BINARY};
  args.insert(args.end(), arguments.begin(), arguments.end());
  return runCommand(std::move(args), environment, standardOutput);
}

}  // namespace kelvoran::testing
