// A command run as a well-kept child (ngspice): how its run ended, what it
// wrote, within a time limit and a cap on its output.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kelvoran {

// How a child's run ended.
enum class ChildEnd {
  exited,       // by itself: `status` says how
  notStarted,   // or could not be waited on: `error` says why
  timedOut,     // past the time allowed
  flooded,      // past the bytes allowed on standard output or error
  interrupted,  // an ending signal came (see SignalWait)
};

// What a command run as a child left.
struct ChildRun {
  ChildEnd end = ChildEnd::notStarted;
  int status = 0;           // the wait status, when it exited
  int error = 0;            // the errno, when it did not start
  bool outFlooded = false;  // which of its outputs flooded: standard output, else error
  std::string out, err;     // what it wrote, each within the bound
};

// The limits on one child.
struct ChildLimits {
  double seconds = 60;          // from its start to its end
  std::size_t outputBytes = 0;  // on standard output, and again on error
};

// Runs argv (argv[0] found on PATH) with `folder` as its working folder, in a
// process group of its own, with standard input from /dev/null and standard
// output and error read into memory. Past the time or the bytes allowed, or
// once `wakeFd` (-1 for none) is readable, the whole group is killed; so is
// whatever of it outlives the child. The child is always reaped.
ChildRun runChild(std::vector<std::string> argv, const std::string& folder,
                  const ChildLimits& limits, int wakeFd);

}  // namespace kelvoran
