// pageFloor: the result page in a terminal against the floor of writing its
// bytes. Runs kelvoran on a pseudo-terminal through whole designs; for each,
// the time from the Enter of the last prompt to the last byte of the page and
// the bytes, then the time that one write of those same bytes takes through
// a fresh pseudo-terminal in the same run.
//
//   pageFloor [--rows R] [--cols C] [--designs N] [--save FILE] -- program args...
//
// prints per design: design=<n> last_byte_ms=<t> bytes=<b> floor_ms=<t>
// (--save keeps the first page's bytes).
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
#include <fstream>
#include <string>
#include <vector>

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

// One write of the bytes on a fresh raw pseudo-terminal, read on its other
// side: the least any program pays to show them.
double floorMs(const std::string& bytes, winsize size) {
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) std::exit(1);
  termios modes{};
  tcgetattr(slave, &modes);
  cfmakeraw(&modes);
  tcsetattr(slave, TCSANOW, &modes);
  // The write goes on while the other side reads: a page larger than the
  // terminal's buffer would block a single write.
  fcntl(slave, F_SETFL, fcntl(slave, F_GETFL) | O_NONBLOCK);
  Clock::time_point start = Clock::now();
  std::size_t sent = 0;
  std::size_t got = 0;
  char buffer[65536];
  Clock::time_point last = start;
  while (got < bytes.size()) {
    pollfd waits[2] = {{master, POLLIN, 0},
                       {slave, static_cast<short>(sent < bytes.size() ? POLLOUT : 0), 0}};
    if (poll(waits, 2, 5000) <= 0) break;
    if (waits[1].revents & POLLOUT) {
      ssize_t n = write(slave, bytes.data() + sent, bytes.size() - sent);
      if (n > 0) sent += static_cast<std::size_t>(n);
    }
    if (waits[0].revents & POLLIN) {
      ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
      last = Clock::now();
    }
  }
  close(slave);
  close(master);
  return msBetween(start, last);
}

}  // namespace

int main(int argc, char** argv) {
  winsize size{30, 80, 0, 0};
  int designs = 2;
  std::string save;
  int i = 1;
  for (; i < argc && std::string(argv[i]) != "--"; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) break;
    if (a == "--rows")
      size.ws_row = static_cast<unsigned short>(std::atoi(argv[++i]));
    else if (a == "--cols")
      size.ws_col = static_cast<unsigned short>(std::atoi(argv[++i]));
    else if (a == "--designs")
      designs = std::atoi(argv[++i]);
    else if (a == "--save")
      save = argv[++i];
  }
  if (i + 1 >= argc) {
    std::fprintf(
        stderr,
        "usage: pageFloor [--rows R] [--cols C] [--designs N] [--save FILE] -- program args...\n");
    return 2;
  }
  int master = -1;
  pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) return 1;
  if (child == 0) {
    execvp(argv[i + 1], argv + i + 1);
    _exit(127);
  }
  drain(master, nullptr, 300);
  send(master, "\r");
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
    if (design == 1 && !save.empty()) std::ofstream(save, std::ios::binary) << page;
    std::printf("design=%d last_byte_ms=%.2f bytes=%zu floor_ms=%.3f\n", design,
                msBetween(enter, last), page.size(), floorMs(page, size));
    send(master, "\r");
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  return 0;
}
