#include "platform/terminal/SignalWatch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace kelvoran {

namespace {

constexpr int watched[4] = {SIGINT, SIGTERM, SIGHUP, SIGWINCH};

// What the handlers write. A signal handler can reach nothing but static
// storage, so these few flags are the one place outside a Session that holds
// state; only the one SignalWatch of the process sets them up.
volatile std::sig_atomic_t endingSignalSeen = 0;
volatile std::sig_atomic_t resizeSeen = 0;
volatile std::sig_atomic_t wakeFd = -1;

void onSignal(int signal) {
  int savedErrno = errno;
  if (signal == SIGWINCH) {
    resizeSeen = 1;
  } else if (endingSignalSeen == 0) {
    endingSignalSeen = signal;
  }
  if (wakeFd >= 0) {
    char byte = 1;
    [[maybe_unused]] ssize_t written = write(wakeFd, &byte, 1);
  }
  errno = savedErrno;
}

}  // namespace

SignalWatch::SignalWatch() {
  if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) pipe_[0] = pipe_[1] = -1;
  endingSignalSeen = 0;
  resizeSeen = 0;
  wakeFd = pipe_[1];
  struct sigaction action = {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < 4; ++i) sigaction(watched[i], &action, &saved_[i]);
}

SignalWatch::~SignalWatch() {
  for (int i = 0; i < 4; ++i) sigaction(watched[i], &saved_[i], nullptr);
  wakeFd = -1;
  for (int fd : pipe_)
    if (fd >= 0) close(fd);
}

bool SignalWatch::takeResize() {
  char buffer[64];
  while (pipe_[0] >= 0 && read(pipe_[0], buffer, sizeof buffer) > 0) {
  }
  bool resized = resizeSeen != 0;
  resizeSeen = 0;
  return resized;
}

int SignalWatch::endingSignal() const {
  return endingSignalSeen;
}

}  // namespace kelvoran
