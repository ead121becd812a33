// ptyrun: starts a program on a pseudo-terminal and measures what a user of a
// terminal feels: when its first full paint ends, how many bytes it writes,
// the CPU it uses while it waits, and its peak resident size.
//
//   ptyrun [--rows R] [--cols C] [--cell WxH] [--quiet MS] [--step TEXT]... [--save FILE]
//          -- program args...
//
// --cell gives the terminal's size in pixels as cells of W by H; --save keeps
// the bytes the program wrote in the last step.
//
// After the start, and after each --step (its text sent as typed, with \r for
// Enter and \e for Esc, or "sleep:N" to wait N seconds), ptyrun waits until the
// program has been quiet for --quiet ms and prints one line:
//   step=<n> last_byte_ms=<time of the last byte, from exec or from the send>
//   painted_ms=<time from which the screen's text stood as the step left it>
//   bytes=<bytes written in the step> cpu_ms=<CPU used during the step>
//   hwm_kib=<peak resident size so far>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "DriverCommand.h"
#include "tests/support/ProcessFigures.h"
#include "tests/support/TypedSteps.h"
#include "tests/support/VtermSession.h"

using namespace kelvoran::bench;
using namespace kelvoran::testing;

int main(int argc, char** argv) {
  VtermOptions terminal;
  terminal.inheritEnvironment = true;
  int quietMs = 300;
  std::vector<std::string> steps;
  std::string save;
  const int program =
      readDriverOptions(argc, argv,
                        "ptyrun [--rows R] [--cols C] [--cell WxH] [--quiet MS] [--step TEXT]... "
                        "[--save FILE] -- program args",
                        [&](std::string_view option, const char* value) {
                          if (option == "--rows")
                            terminal.rows = std::atoi(value);
                          else if (option == "--cols")
                            terminal.columns = std::atoi(value);
                          else if (option == "--cell")
                            std::sscanf(value, "%dx%d", &terminal.cellWidth, &terminal.cellHeight);
                          else if (option == "--quiet")
                            quietMs = std::atoi(value);
                          else if (option == "--step")
                            steps.push_back(value);
                          else if (option == "--save")
                            save = value;
                        });
  if (!program) return 2;
  terminal.binary = argv[program];
  terminal.args.assign(argv + program + 1, argv + argc);
  signal(SIGPIPE, SIG_IGN);

  const auto start = Clock::now();
  VtermSession session(terminal);
  const pid_t pid = session.pid();
  const auto quiet = std::chrono::milliseconds(quietMs);

  // Reads until the program has been quiet for quietMs and counts the bytes;
  // notes the time of the last byte and the time from which the screen's
  // text stood as it ends (a terminal query written after a paint changes
  // nothing the user sees), both in ms from `from` (0 when nothing came).
  double painted = 0;
  auto drain = [&](Clock::time_point from, long& bytes) {
    const std::size_t before = session.output().size();
    const auto noneYet = session.lastOutputAt();
    const auto waitStart = Clock::now();
    std::vector<std::pair<Clock::time_point, std::string>> looks;
    const auto pump = [&](std::chrono::milliseconds wait) {
      if (!session.pump(wait)) return false;
      looks.emplace_back(session.lastOutputAt(), session.screenText());
      return true;
    };
    for (;;) {
      const auto last = std::max(session.lastOutputAt(), waitStart);
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(quiet - (Clock::now() - last));
      if (left.count() <= 0) break;
      if (session.exited()) {
        // What the program wrote before it ended is still to be read.
        while (pump(std::chrono::milliseconds(20))) {
        }
        break;
      }
      pump(left);
    }
    bytes += static_cast<long>(session.output().size() - before);
    painted = 0;
    if (session.lastOutputAt() == noneYet) return 0.0;
    std::size_t first = looks.size();
    while (first > 0 && looks[first - 1].second == looks.back().second) --first;
    if (first < looks.size())
      painted = std::chrono::duration<double, std::milli>(looks[first].first - from).count();
    return std::chrono::duration<double, std::milli>(session.lastOutputAt() - from).count();
  };

  auto report = [&](int step, double last, long bytes, double cpu) {
    std::printf("step=%d last_byte_ms=%.2f painted_ms=%.2f bytes=%ld cpu_ms=%.3f hwm_kib=%ld\n",
                step, last, painted, bytes, cpu, session.exited() ? 0L : hwmKib(pid));
    std::fflush(stdout);
  };

  long bytes = 0;
  std::size_t stepStart = 0;
  double last = drain(start, bytes);
  report(0, last, bytes, session.exited() ? 0 : cpuMs(pid));
  for (std::size_t s = 0; s < steps.size() && !session.exited(); ++s) {
    const double cpu0 = cpuMs(pid);
    bytes = 0;
    stepStart = session.output().size();
    const auto sent = Clock::now();
    if (const std::optional<int> seconds = sleepSeconds(steps[s])) {
      // Keep reading while asleep so the program never blocks on output.
      const auto until = Clock::now() + std::chrono::seconds(*seconds);
      while (Clock::now() < until && !session.exited()) drain(sent, bytes);
    } else {
      session.type(typedText(steps[s]));
    }
    last = drain(sent, bytes);
    report(static_cast<int>(s + 1), last, bytes, session.exited() ? 0 : cpuMs(pid) - cpu0);
  }
  if (!save.empty()) std::ofstream(save, std::ios::binary) << session.output().substr(stepStart);
  if (!session.exited()) {
    session.sendSignal(SIGTERM);
    session.waitExit(std::chrono::seconds(5));
  }
  return 0;
}
