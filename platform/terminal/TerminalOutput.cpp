// The terminal's output: every byte written, without waiting past an ending
// signal.
#include "platform/terminal/TerminalOutput.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace kelvoran {

namespace {

using Clock = std::chrono::steady_clock;

// How long one wait for room lasts before the ending signals are looked at
// again (a signal also cuts it short, but one may come just before it).
constexpr int roomWaitMs = 20;

// The same terminal as standard output, opened anew; -1 when it cannot be.
int reopenStandardOutput() {
  char name[PATH_MAX];
  if (ttyname_r(STDOUT_FILENO, name, sizeof name) != 0) return -1;
  int descriptor = open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return -1;
  struct stat ours {
  }, standard{};
  if (fstat(descriptor, &ours) != 0 || fstat(STDOUT_FILENO, &standard) != 0 ||
      ours.st_rdev != standard.st_rdev) {
    close(descriptor);
    return -1;
  }
  return descriptor;
}

}  // namespace

TerminalOutput::TerminalOutput() {
  int descriptor = reopenStandardOutput();
  if (descriptor >= 0) {
    descriptor_ = descriptor;
    own_ = true;
  }
}

TerminalOutput::~TerminalOutput() {
  if (own_) close(descriptor_);
}

bool TerminalOutput::writeSome(std::string_view& bytes) {
  ssize_t written = write(descriptor_, bytes.data(), bytes.size());
  if (written > 0) {
    bytes.remove_prefix(static_cast<std::size_t>(written));
    return true;
  }
  return written < 0 && (errno == EINTR || errno == EAGAIN);
}

bool TerminalOutput::send(std::string_view bytes, const SignalWatch& signals,
                          const Interrupted& interrupted) {
  while (!bytes.empty()) {
    if (signals.endingSignal() != 0) return false;
    const std::size_t before = bytes.size();
    if (!writeSome(bytes)) return false;
    if (bytes.size() != before) continue;
    if (interrupted && interrupted()) return false;
    pollfd waits[2] = {{descriptor_, POLLOUT, 0}, {STDIN_FILENO, POLLIN, 0}};
    if (poll(waits, interrupted ? 2 : 1, roomWaitMs) > 0 &&
        (waits[0].revents & (POLLERR | POLLHUP | POLLNVAL)))
      return false;
  }
  return true;
}

void TerminalOutput::sendLast(std::string_view bytes, std::chrono::milliseconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  bool discarded = false;
  while (!bytes.empty() && Clock::now() < deadline) {
    const std::size_t before = bytes.size();
    if (!writeSome(bytes)) return;
    if (bytes.size() != before) continue;
    if (!discarded) {
      // Frames the terminal never read are of no use now.
      tcflush(descriptor_, TCOFLUSH);
      discarded = true;
      continue;
    }
    pollfd room{descriptor_, POLLOUT, 0};
    poll(&room, 1, roomWaitMs);
  }
  for (int queued = 1; Clock::now() < deadline;) {
    if (ioctl(descriptor_, TIOCOUTQ, &queued) != 0 || queued == 0) return;
    pollfd room{descriptor_, POLLOUT, 0};
    poll(&room, 1, 5);
  }
}

}  // namespace kelvoran
