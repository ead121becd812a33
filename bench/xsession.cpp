// xsession: starts a program on the X display named by DISPLAY, types keys
// into its window and measures what the window costs: the CPU it uses and its
// peak resident size.
//
//   xsession [--settle MS] [--step TEXT]... -- program args...
//
// Once the program's window shows (the top-level window whose _NET_WM_PID is
// the program's), and after each --step (its text typed into the window, with
// \r for Enter, or "sleep:N" to wait N seconds), xsession waits --settle ms
// (not after a sleep) and prints one line:
//   step=<n> ms=<time of the step> cpu_ms=<CPU used during the step>
//   hwm_kib=<peak resident size so far>
// When the program ends within 10 s of the last step it prints
//   exit=<status> maxrss_kib=<peak resident size of the whole run>
// and otherwise ends it and prints exit=none.
//
// The keys are sent as key events to the window (XSendEvent), as a window
// manager or an input method would; no input extension is needed.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "DriverCommand.h"
#include "tests/support/ProcessFigures.h"
#include "tests/support/TypedSteps.h"
#include "tests/support/XServer.h"

using namespace kelvoran::bench;
using namespace kelvoran::testing;

int main(int argc, char** argv) {
  int settleMs = 500;
  std::vector<std::string> steps;
  const int program =
      readDriverOptions(argc, argv, "xsession [--settle MS] [--step TEXT]... -- program args",
                        [&](std::string_view option, const char* value) {
                          if (option == "--settle")
                            settleMs = std::atoi(value);
                          else if (option == "--step")
                            steps.push_back(value);
                        });
  if (!program) return 2;
  Display* display = openNamedDisplay("xsession");
  if (!display) return 1;

  const auto start = Clock::now();
  const pid_t pid = startProgram(argv + program);
  if (pid < 0) return 1;
  Window window = 0;
  while (!(window = windowOfProcess(display, pid, 0)) && msSince(start) < 20000) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      std::fprintf(stderr, "xsession: the program ended before it showed a window\n");
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!window) {
    std::fprintf(stderr, "xsession: the program showed no window within 20 s\n");
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return 1;
  }
  XSetInputFocus(display, window, RevertToParent, CurrentTime);

  const auto report = [&](std::size_t step, double ms, double cpu) {
    std::printf("step=%zu ms=%.1f cpu_ms=%.3f hwm_kib=%ld\n", step, ms, cpu, hwmKib(pid));
    std::fflush(stdout);
  };
  std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
  report(0, msSince(start), cpuMs(pid));
  for (std::size_t s = 0; s < steps.size(); ++s) {
    const double cpu0 = cpuMs(pid);
    const auto sent = Clock::now();
    if (const std::optional<int> seconds = sleepSeconds(steps[s])) {
      std::this_thread::sleep_for(std::chrono::seconds(*seconds));
    } else {
      typeKeys(display, window, typedText(steps[s]));
      std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    }
    report(s + 1, msSince(sent), cpuMs(pid) - cpu0);
  }

  int status = 0;
  rusage usage{};
  const auto last = Clock::now();
  while (wait4(pid, &status, WNOHANG, &usage) != pid) {
    if (msSince(last) > 10000) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      std::printf("exit=none\n");
      return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::printf("exit=%d maxrss_kib=%ld\n",
              WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), usage.ru_maxrss);
  XCloseDisplay(display);
  return 0;
}
