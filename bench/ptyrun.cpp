// ptyrun: starts a program on a pseudo-terminal and measures what a user of a
// terminal feels: when its first full paint ends, how many bytes it writes,
// the CPU it uses while it waits, and its peak resident size.
//
//   ptyrun [--rows R] [--cols C] [--quiet MS] [--step TEXT]... -- program args...
//
// After the start, and after each --step (its text sent as typed, with \r for
// Enter and \e for Esc, or "sleep:N" to wait N seconds), ptyrun waits until the
// program has been quiet for --quiet ms and prints one line:
//   step=<n> last_byte_ms=<time of the last byte, from exec or from the send>
//   bytes=<bytes written in the step> cpu_ms=<CPU used during the step>
//   hwm_kib=<peak resident size so far>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProcessFigures.h"

namespace {

using kelvoran::testing::Clock;
using kelvoran::testing::cpuMs;
using kelvoran::testing::hwmKib;
using kelvoran::testing::msSince;

std::string unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      char c = s[++i];
      out += c == 'r' ? '\r' : c == 'n' ? '\n' : c == 'e' ? '\x1b' : c == 't' ? '\t' : c;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  int rows = 25, cols = 80, quietMs = 300;
  std::vector<std::string> steps;
  int i = 1;
  for (; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--") break;
    if (a == "--rows" && i + 1 < argc)
      rows = std::atoi(argv[++i]);
    else if (a == "--cols" && i + 1 < argc)
      cols = std::atoi(argv[++i]);
    else if (a == "--quiet" && i + 1 < argc)
      quietMs = std::atoi(argv[++i]);
    else if (a == "--step" && i + 1 < argc)
      steps.push_back(argv[++i]);
  }
  if (i + 1 >= argc) {
    std::fprintf(
        stderr,
        "usage: ptyrun [--rows R] [--cols C] [--quiet MS] [--step TEXT]... -- program args\n");
    return 2;
  }
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  int master = -1;
  auto start = Clock::now();
  pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return 1;
  if (pid == 0) {
    execvp(argv[i + 1], argv + i + 1);
    _exit(127);
  }

  bool exited = false;
  // Reads until the program has been quiet for quietMs; returns the time of
  // the last byte (ms from `from`) and counts the bytes.
  auto drain = [&](Clock::time_point from, long& bytes) {
    double last = 0;
    auto lastByte = Clock::now();
    for (;;) {
      int left = quietMs - static_cast<int>(msSince(lastByte));
      if (left <= 0) break;
      pollfd p{master, POLLIN, 0};
      int r = poll(&p, 1, left);
      if (r <= 0) continue;
      char buf[65536];
      ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) {
        exited = true;
        break;
      }
      bytes += n;
      lastByte = Clock::now();
      last = std::chrono::duration<double, std::milli>(lastByte - from).count();
    }
    return last;
  };

  auto report = [&](int step, double last, long bytes, double cpu) {
    std::printf("step=%d last_byte_ms=%.2f bytes=%ld cpu_ms=%.1f hwm_kib=%ld\n", step, last, bytes,
                cpu, exited ? 0L : hwmKib(pid));
    std::fflush(stdout);
  };

  long bytes = 0;
  double cpu0 = 0;
  double last = drain(start, bytes);
  report(0, last, bytes, exited ? 0 : cpuMs(pid));
  for (std::size_t s = 0; s < steps.size() && !exited; ++s) {
    cpu0 = cpuMs(pid);
    bytes = 0;
    auto sent = Clock::now();
    if (steps[s].rfind("sleep:", 0) == 0) {
      int seconds = std::atoi(steps[s].c_str() + 6);
      // Keep reading while asleep so the program never blocks on output.
      auto until = Clock::now() + std::chrono::seconds(seconds);
      while (Clock::now() < until && !exited) drain(sent, bytes);
    } else {
      std::string text = unescape(steps[s]);
      if (write(master, text.data(), text.size()) < 0) break;
    }
    last = drain(sent, bytes);
    report(static_cast<int>(s + 1), last, bytes, exited ? 0 : cpuMs(pid) - cpu0);
  }
  if (!exited) {
    kill(pid, SIGTERM);
    long rest = 0;
    drain(Clock::now(), rest);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return 0;
}
