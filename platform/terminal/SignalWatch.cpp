#include "platform/terminal/SignalWatch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace kelvoran {

namespace {

constexpr int watched[6] = {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP, SIGCONT};

// What the handlers write. A signal handler can reach nothing but static
// storage, so these few flags are the one place outside a Session that holds
// state; only the one SignalWatch of the process sets them up.
volatile std::sig_atomic_t endingSignalSeen = 0;
volatile std::sig_atomic_t redrawSeen = 0;
volatile std::sig_atomic_t stopSeen = 0;
volatile std::sig_atomic_t wakeFd = -1;

void onSignal(int signal) {
  int savedErrno = errno;
  if (signal == SIGWINCH || signal == SIGCONT) {
    redrawSeen = 1;
  } else if (signal == SIGTSTP) {
    stopSeen = 1;
  } else if (endingSignalSeen == 0) {
    endingSignalSeen = signal;
  }
  if (wakeFd >= 0) {
    char byte = 1;
    [[maybe_unused]] ssize_t written = write(wakeFd, &byte, 1);
  }
  errno = savedErrno;
}

struct sigaction handler() {
  struct sigaction action = {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  return action;
}

}  // namespace

SignalWatch::SignalWatch() {
  if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) pipe_[0] = pipe_[1] = -1;
  endingSignalSeen = 0;
  redrawSeen = 0;
  stopSeen = 0;
  wakeFd = pipe_[1];
  struct sigaction action = handler();
  for (int i = 0; i < count; ++i) sigaction(watched[i], &action, &saved_[i]);
}

SignalWatch::~SignalWatch() {
  for (int i = 0; i < count; ++i) sigaction(watched[i], &saved_[i], nullptr);
  wakeFd = -1;
  for (int fd : pipe_)
    if (fd >= 0) close(fd);
}

SignalWatch::Requests SignalWatch::take() {
  char buffer[64];
  while (pipe_[0] >= 0 && read(pipe_[0], buffer, sizeof buffer) > 0) {
  }
  Requests requests{redrawSeen != 0, stopSeen != 0};
  redrawSeen = 0;
  stopSeen = 0;
  return requests;
}

void SignalWatch::stopProcess() {
  struct sigaction byDefault = {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(SIGTSTP, &byDefault, nullptr);
  // An orphaned process group, with no shell to continue it, is not
  // stopped: then this returns at once.
  raise(SIGTSTP);
  struct sigaction action = handler();
  sigaction(SIGTSTP, &action, nullptr);
}

int SignalWatch::endingSignal() const {
  return endingSignalSeen;
}

}  // namespace kelvoran
