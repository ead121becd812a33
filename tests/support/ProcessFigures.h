// What the benchmarks and tests read of a running process: time since a
// moment, the CPU it used to the nanosecond, its peak resident size, the
// bytes it has read.
#pragma once

#include <dirent.h>
#include <sys/types.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

namespace kelvoran::testing {

using Clock = std::chrono::steady_clock;

// Milliseconds from a moment to now.
inline double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The CPU time of all threads of a process in ms, from the scheduler's
// nanosecond counters (the first field of each thread's schedstat), not the
// 10 ms ticks of /proc/<pid>/stat; 0 when the process is gone.
inline double cpuMs(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (!dir) return 0;
  double ns = 0;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
    double onCpu = 0;
    if (stat >> onCpu) ns += onCpu;
  }
  closedir(dir);
  return ns / 1e6;
}

// The peak resident size of a process in KiB, from /proc.
inline long hwmKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// The bytes a process has read so far through read calls of any kind (the
// rchar of /proc/<pid>/io, all its threads together); -1 when it is gone.
inline long long bytesRead(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return -1;
}

}  // namespace kelvoran::testing
