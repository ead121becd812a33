// A command run as a well-kept child: its own process group, a time limit,
// bounded output, and nothing of it left running afterwards.
#include "batch/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>

extern char** environ;

namespace kelvoran {

namespace {

// How long one wait lasts where the child's end cannot be waited on itself.
constexpr double checkEvery = 0.1;

// A descriptor closed with its owner.
struct Descriptor {
  int fd = -1;
  Descriptor() = default;
  explicit Descriptor(int fd) : fd(fd) {}
  ~Descriptor() { close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  void close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

// A descriptor that becomes readable when the process ends, where the kernel
// has them.
int processDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

// Whether the child has ended, leaving it unreaped so that its process group
// cannot pass to another.
bool ended(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

// Reads what is there into `into`; false at the end of the stream.
// `flooded` is set past `limit`.
bool readSome(int fd, std::string& into, std::size_t limit, bool& flooded) {
  char buffer[65536];
  const ssize_t count = ::read(fd, buffer, sizeof buffer);
  if (count < 0) return errno == EINTR || errno == EAGAIN;
  if (count == 0) return false;
  if (into.size() + static_cast<std::size_t>(count) > limit) {
    flooded = true;
    return false;
  }
  into.append(buffer, static_cast<std::size_t>(count));
  return true;
}

}  // namespace

ChildRun runChild(std::vector<std::string> argv, const std::string& folder,
                  const ChildLimits& limits, int wakeFd) {
  ChildRun run;
  int outPipe[2], errPipe[2];
  if (::pipe2(outPipe, O_CLOEXEC) != 0) {
    run.error = errno;
    return run;
  }
  Descriptor outRead(outPipe[0]), outWrite(outPipe[1]);
  if (::pipe2(errPipe, O_CLOEXEC) != 0) {
    run.error = errno;
    return run;
  }
  Descriptor errRead(errPipe[0]), errWrite(errPipe[1]);

  std::vector<char*> args;
  for (std::string& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outWrite.fd, 1);
  posix_spawn_file_actions_adddup2(&actions, errWrite.fd, 2);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&defaults, signal);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  outWrite.close();
  errWrite.close();
  if (spawned != 0) {
    run.error = spawned;
    return run;
  }

  const Descriptor exit(processDescriptor(pid));
  const auto start = std::chrono::steady_clock::now();
  bool outOpen = true, errOpen = true, exited = false;
  run.end = ChildEnd::exited;
  while (outOpen || errOpen || !exited) {
    if (!exited && ended(pid)) {
      exited = true;
      // What the child leaves of its group would keep its outputs open.
      ::kill(-pid, SIGKILL);
    }
    if (exited && !outOpen && !errOpen) break;
    const double left =
        limits.seconds -
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (left <= 0) {
      run.end = ChildEnd::timedOut;
      break;
    }
    const double wait = std::min(exit.fd >= 0 || exited ? left : checkEvery, left);
    pollfd ready[] = {{outOpen ? outRead.fd : -1, POLLIN, 0},
                      {errOpen ? errRead.fd : -1, POLLIN, 0},
                      {wakeFd, POLLIN, 0},
                      {exited ? -1 : exit.fd, POLLIN, 0}};
    const int milliseconds = static_cast<int>(std::min(std::ceil(wait * 1000), 1e9));
    if (::poll(ready, 4, milliseconds) < 0) {
      if (errno == EINTR) continue;
      run.end = ChildEnd::notStarted;
      run.error = errno;
      break;
    }
    if (ready[2].revents) {
      run.end = ChildEnd::interrupted;
      break;
    }
    bool flooded = false;
    if (ready[0].revents) outOpen = readSome(outRead.fd, run.out, limits.outputBytes, flooded);
    if (flooded) run.outFlooded = true;
    if (!flooded && ready[1].revents) {
      errOpen = readSome(errRead.fd, run.err, limits.outputBytes, flooded);
    }
    if (flooded) {
      run.end = ChildEnd::flooded;
      break;
    }
  }
  ::kill(-pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (run.end == ChildEnd::exited) run.status = status;
  return run;
}

}  // namespace kelvoran
