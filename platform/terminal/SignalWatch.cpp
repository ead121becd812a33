// The signals while the terminal is the program's.
#include "platform/terminal/SignalWatch.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kelvoran {

namespace {

// Signals whose default action ends the process, less the faults.
constexpr int endingSignals[] = {SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGPIPE,
                                 SIGUSR1,   SIGUSR2, SIGALRM, SIGXCPU, SIGXFSZ,
                                 SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSTKFLT};
constexpr int faultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr int deviceSignals[] = {SIGWINCH, SIGTSTP, SIGCONT};

// What the handlers read and write. A signal handler can reach nothing but
// static storage, so these are the one place outside a Session that holds
// state; only the one SignalWatch of the process sets them up.
volatile std::sig_atomic_t endingSignalSeen = 0;
volatile std::sig_atomic_t redrawSeen = 0;
volatile std::sig_atomic_t stopSeen = 0;
volatile std::sig_atomic_t wakeFd = -1;

// The terminal's restore for the fault handler, complete before `armed` is set.
constexpr std::size_t restoreCapacity = 512;
char restoreBytes[restoreCapacity];
std::size_t restoreLength = 0;
int restoreFd = -1;
termios restoreModes;
volatile std::sig_atomic_t armed = 0;

// What takes an image off the screen, written before the restore while one
// is shown; complete before `imageArmed` is set.
constexpr std::size_t eraserCapacity = 128;
char eraserBytes[eraserCapacity];
std::size_t eraserLength = 0;
volatile std::sig_atomic_t imageArmed = 0;

void writeAll(int descriptor, const char* bytes, std::size_t length) {
  for (std::size_t done = 0; done < length;) {
    ssize_t n = write(descriptor, bytes + done, length - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

void wake() {
  if (wakeFd >= 0) {
    char byte = 1;
    [[maybe_unused]] ssize_t written = write(wakeFd, &byte, 1);
  }
}

void onSignal(int signal) {
  int savedErrno = errno;
  if (signal == SIGWINCH || signal == SIGCONT) {
    redrawSeen = 1;
  } else if (signal == SIGTSTP) {
    stopSeen = 1;
  } else if (endingSignalSeen == 0) {
    endingSignalSeen = signal;
  }
  wake();
  errno = savedErrno;
}

// Only async-signal-safe calls: write, tcsetattr, sigaction, raise.
void onFault(int signal) {
  if (armed) {
    armed = 0;
    if (imageArmed) writeAll(restoreFd, eraserBytes, eraserLength);
    writeAll(restoreFd, restoreBytes, restoreLength);
    tcsetattr(STDIN_FILENO, TCSANOW, &restoreModes);
  }
  struct sigaction byDefault = {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signal, &byDefault, nullptr);
  raise(signal);  // delivered once this handler returns; a hardware fault also recurs
}

struct sigaction handler(void (*function)(int), bool restart) {
  struct sigaction action = {};
  action.sa_handler = function;
  sigemptyset(&action.sa_mask);
  action.sa_flags = restart ? SA_RESTART : 0;
  return action;
}

}  // namespace

SignalWatch::SignalWatch() {
  if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) pipe_[0] = pipe_[1] = -1;
  endingSignalSeen = 0;
  redrawSeen = 0;
  stopSeen = 0;
  wakeFd = pipe_[1];
  auto watch = [&](int signal, const struct sigaction& action) {
    struct sigaction saved = {};
    // A signal the program was started with ignored (nohup's SIGHUP, say)
    // stays ignored.
    if (sigaction(signal, nullptr, &saved) != 0 || saved.sa_handler == SIG_IGN) return;
    if (sigaction(signal, &action, nullptr) != 0) return;
    signals_.push_back(signal);
    saved_.push_back(saved);
  };
  for (int signal : endingSignals) watch(signal, handler(onSignal, false));
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) watch(signal, handler(onSignal, false));
  for (int signal : deviceSignals) watch(signal, handler(onSignal, true));
  for (int signal : faultSignals) watch(signal, handler(onFault, true));
}

SignalWatch::~SignalWatch() {
  disarm();
  for (std::size_t i = 0; i < signals_.size(); ++i) sigaction(signals_[i], &saved_[i], nullptr);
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
  struct sigaction action = handler(onSignal, true);
  sigaction(SIGTSTP, &action, nullptr);
}

int SignalWatch::endingSignal() const {
  return endingSignalSeen;
}

void SignalWatch::arm(int descriptor, std::string_view restore, const termios& shellModes) {
  armed = 0;
  restoreLength = std::min(restore.size(), restoreCapacity);
  std::memcpy(restoreBytes, restore.data(), restoreLength);
  restoreFd = descriptor;
  restoreModes = shellModes;
  armed = 1;
}

void SignalWatch::disarm() {
  armed = 0;
}

void SignalWatch::armImageEraser(std::string_view eraser) {
  imageArmed = 0;
  eraserLength = std::min(eraser.size(), eraserCapacity);
  std::memcpy(eraserBytes, eraser.data(), eraserLength);
  imageArmed = !eraser.empty();
}

}  // namespace kelvoran
