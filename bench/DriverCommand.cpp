// The bench drivers' command lines and their child.
#include "DriverCommand.h"

#include <unistd.h>

#include <cstdio>

namespace kelvoran::bench {

int readDriverOptions(int argc, char** argv, const char* usage,
                      const std::function<void(std::string_view option, const char* value)>& take) {
  int i = 1;
  for (; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--") break;
    if (i + 1 < argc) take(option, argv[++i]);
  }
  if (i + 1 < argc) return i + 1;
  std::fprintf(stderr, "usage: %s\n", usage);
  return 0;
}

pid_t startProgram(char** argv) {
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[0], argv);
    _exit(127);
  }
  return pid;
}

}  // namespace kelvoran::bench
