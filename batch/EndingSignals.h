// The signals that end kelvoran-design, caught so that no partial output file
// or simulator stays behind.
#pragma once

#include <string>

namespace kelvoran {

// SIGINT, SIGTERM and SIGHUP end kelvoran-design as they do by default (a
// status of 128 + the signal's number), but never with a partial output file
// or a simulator left behind. A signal the command was started with ignored
// stays ignored. Call once, before anything is written.
void catchEndingSignals();

// While one lives, an ending signal only makes fd() readable: whoever waits
// on it stops what it runs and cleans up, and once the wait is destroyed the
// command ends by the signal. Without catchEndingSignals, fd() is -1 and
// nothing changes.
class SignalWait {
 public:
  SignalWait();
  ~SignalWait();
  SignalWait(const SignalWait&) = delete;
  SignalWait& operator=(const SignalWait&) = delete;

  int fd() const;
};

// A temporary file made from a mkostemp pattern (ending in XXXXXX, replaced
// by its name), that an ending signal removes until it is renamed or removed
// below: its descriptor, or -1 with errno set. One at a time.
int makeTemporaryFile(std::string& pattern, int flags);

// The temporary file renamed to the target; 0, or the errno of the failure.
int renameTemporaryFile(const std::string& temporary, const std::string& target);

// The temporary file removed.
void removeTemporaryFile(const std::string& temporary);

}  // namespace kelvoran
