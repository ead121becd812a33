// pageTime: the result page in a terminal as its user waits for it. Runs a
// program on a raw pseudo-terminal: the time from its exec to the last byte
// of its start (until it is quiet for 300 ms), then through whole designs,
// for each the time from the Enter of the last prompt to the last byte of
// the page. Run with --designs 0, it times any program's start-up.
//
//   pageTime [--rows R] [--cols C] [--designs N] -- program args...
//
// prints start last_byte_ms=<t> bytes=<b>, then for each design
// design=<n> last_byte_ms=<t> bytes=<b>.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "DriverCommand.h"

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Reads what arrives until nothing came for `quietMs`; the time of the last byte.
Clock::time_point drain(int fd, std::string* into, int quietMs) {
  Clock::time_point last = Clock::now();
  char buffer[65536];
  for (;;) {
    pollfd wait{fd, POLLIN, 0};
    if (poll(&wait, 1, quietMs) <= 0) return last;
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return last;
    last = Clock::now();
    if (into) into->append(buffer, static_cast<std::size_t>(n));
  }
}

void send(int fd, const std::string& text) {
  if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  winsize size{30, 80, 0, 0};
  int designs = 2;
  const int program = kelvoran::bench::readDriverOptions(
      argc, argv, "pageTime [--rows R] [--cols C] [--designs N] -- program args...",
      [&](std::string_view option, const char* value) {
        if (option == "--rows")
          size.ws_row = static_cast<unsigned short>(std::atoi(value));
        else if (option == "--cols")
          size.ws_col = static_cast<unsigned short>(std::atoi(value));
        else if (option == "--designs")
          designs = std::atoi(value);
      });
  if (program == 0) return 2;
  int master = -1;
  const Clock::time_point exec = Clock::now();
  pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) return 1;
  if (child == 0) {
    execvp(argv[program], argv + program);
    _exit(127);
  }
  std::string start;
  const Clock::time_point started = drain(master, &start, 300);
  std::printf("start last_byte_ms=%.2f bytes=%zu\n", msBetween(exec, started), start.size());
  if (designs > 0) send(master, "\r");
  const char* form[] = {"1\r", "1000\r", "10\r", "15\r", "2\r"};
  for (int design = 1; design <= designs; ++design) {
    drain(master, nullptr, 200);
    for (const char* entry : form) {
      send(master, entry);
      drain(master, nullptr, 150);
    }
    send(master, "5");
    drain(master, nullptr, 150);
    std::string page;
    Clock::time_point enter = Clock::now();
    send(master, "\r");
    Clock::time_point last = drain(master, &page, 300);
    std::printf("design=%d last_byte_ms=%.2f bytes=%zu\n", design, msBetween(enter, last),
                page.size());
    send(master, "\r");
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  return 0;
}
