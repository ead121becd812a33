// The signals that end kelvoran-design, caught only to take its temporary
// files and its simulator with it.
#include "batch/EndingSignals.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kelvoran {

namespace {

constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// What the handler may touch: set with the signals blocked, read in the
// handler.
int wakePipe[2] = {-1, -1};
volatile sig_atomic_t waiting = 0;
volatile sig_atomic_t temporaryHeld = 0;
char temporaryPath[PATH_MAX];

void endBy(int signal) {
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void onEndingSignal(int signal) {
  const int saved = errno;
  if (waiting) {
    const unsigned char number = static_cast<unsigned char>(signal);
    if (::write(wakePipe[1], &number, 1) < 0) {
    }
    errno = saved;
    return;
  }
  if (temporaryHeld) ::unlink(temporaryPath);
  // Delivered with the default action once the handler returns.
  endBy(signal);
  errno = saved;
}

// The ending signals blocked for the life of one, so that the handler never
// sees the shared state half changed.
class Blocked {
 public:
  Blocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : endingSignals) sigaddset(&set, signal);
    sigprocmask(SIG_BLOCK, &set, &old_);
  }
  ~Blocked() { sigprocmask(SIG_SETMASK, &old_, nullptr); }
  Blocked(const Blocked&) = delete;
  Blocked& operator=(const Blocked&) = delete;

 private:
  sigset_t old_;
};

}  // namespace

void catchEndingSignals() {
  if (wakePipe[0] >= 0 || ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  for (int signal : endingSignals) {
    struct sigaction old {};
    if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    for (int other : endingSignals) sigaddset(&action.sa_mask, other);
    sigaction(signal, &action, nullptr);
  }
}

SignalWait::SignalWait() {
  waiting = 1;
}

SignalWait::~SignalWait() {
  waiting = 0;
  unsigned char number = 0;
  if (wakePipe[0] >= 0 && ::read(wakePipe[0], &number, 1) == 1) endBy(number);
}

int SignalWait::fd() const {
  return wakePipe[0];
}

int makeTemporaryFile(std::string& pattern, int flags) {
  const Blocked blocked;
  const int fd = ::mkostemp(pattern.data(), flags);
  if (fd >= 0 && pattern.size() < sizeof temporaryPath) {
    std::memcpy(temporaryPath, pattern.c_str(), pattern.size() + 1);
    temporaryHeld = 1;
  }
  return fd;
}

int renameTemporaryFile(const std::string& temporary, const std::string& target) {
  const Blocked blocked;
  const int error = ::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
  if (!error) temporaryHeld = 0;
  return error;
}

void removeTemporaryFile(const std::string& temporary) {
  const Blocked blocked;
  ::unlink(temporary.c_str());
  temporaryHeld = 0;
}

}  // namespace kelvoran
