// What the bench's drivers (ptyrun, xsession, frametime) share: their
// command line, options each with a value and then "--" and the program to
// run, and the program started as their child.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string_view>

namespace kelvoran::bench {

// Hands each option before "--" and the value after it to `take`; returns
// the index in argv of the program after "--", or 0, with "usage: " and the
// usage on standard error, when no program follows.
int readDriverOptions(int argc, char** argv, const char* usage,
                      const std::function<void(std::string_view option, const char* value)>& take);

// Starts the program of a null-terminated argv (its path first) as a child,
// found on PATH; its pid, or -1 when it cannot be started.
pid_t startProgram(char** argv);

}  // namespace kelvoran::bench
