// ptyDrive: runs a program on a pseudo-terminal, reads what it shows through
// an emulated terminal (libvterm) and types at it, the way a user would:
//
//   kelvoran_pty_drive [--rows R] [--cols C] [--timeout S] [--status N] STEP... -- program args...
//
// Steps, in order:
//   expect:TEXT  wait until TEXT stands on the emulated screen
//   send:TEXT    type TEXT (\r is Enter, \e Esc, \t Tab, \xHH any byte, \\ a backslash)
//   quiet:MS     wait until the program has written nothing for MS milliseconds
// After the last step it waits for the program to end. It exits 0 when every
// step was met in time and the program ended with status N (default 0); else
// it tells what went wrong and shows the screen on standard error, ends the
// program and exits 1. Exit 2 is a usage error. The program runs in this
// environment as it is.
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/VtermSession.h"

namespace {

using kelvoran::testing::VtermOptions;
using kelvoran::testing::VtermSession;
using Clock = std::chrono::steady_clock;

struct Options {
  VtermOptions terminal;
  int timeoutSeconds = 20;
  int status = 0;
  std::vector<std::string> steps;
};

std::string unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    char c = s[++i];
    if (c == 'x' && i + 2 < s.size()) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += c == 'r' ? '\r' : c == 'n' ? '\n' : c == 'e' ? '\x1b' : c == 't' ? '\t' : c;
    }
  }
  return out;
}

bool parse(int argc, char** argv, Options& options) {
  int i = 1;
  for (; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--") break;
    if (i + 1 >= argc) return false;
    if (a == "--rows") {
      options.terminal.rows = std::atoi(argv[++i]);
    } else if (a == "--cols") {
      options.terminal.columns = std::atoi(argv[++i]);
    } else if (a == "--timeout") {
      options.timeoutSeconds = std::atoi(argv[++i]);
    } else if (a == "--status") {
      options.status = std::atoi(argv[++i]);
    } else if (a.rfind("expect:", 0) == 0 || a.rfind("send:", 0) == 0 ||
               a.rfind("quiet:", 0) == 0) {
      options.steps.push_back(a);
    } else {
      return false;
    }
  }
  if (i + 1 >= argc || options.terminal.rows < 1 || options.terminal.columns < 1) return false;
  options.terminal.binary = argv[i + 1];
  options.terminal.args.assign(argv + i + 2, argv + argc);
  options.terminal.inheritEnvironment = true;
  return true;
}

int fail(const VtermSession& session, const std::string& what) {
  std::fprintf(stderr, "kelvoran_pty_drive: %s\nThe screen:\n%s\n", what.c_str(),
               session.screenText().c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: kelvoran_pty_drive [--rows R] [--cols C] [--timeout S] [--status N] "
                 "[expect:TEXT | send:TEXT | quiet:MS]... -- program args...\n");
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);
  VtermSession session(options.terminal);
  const auto deadline = Clock::now() + std::chrono::seconds(options.timeoutSeconds);
  const auto left = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  };

  for (const std::string& step : options.steps) {
    const std::string arg = step.substr(step.find(':') + 1);
    if (step.rfind("send:", 0) == 0) {
      session.type(unescape(arg));
    } else if (step.rfind("expect:", 0) == 0) {
      const auto shown = [&] { return session.screenText().find(arg) != std::string::npos; };
      if (!session.waitUntil(shown, left())) {
        return fail(session, session.exited() ? "the program ended before \"" + arg + "\""
                                              : "timed out waiting for \"" + arg + "\"");
      }
    } else {
      const auto quiet = std::chrono::milliseconds(std::atoi(arg.c_str()));
      while (Clock::now() - session.lastOutputAt() < quiet) {
        if (Clock::now() >= deadline) return fail(session, "timed out waiting for quiet");
        if (session.exited()) return fail(session, "the program ended while waiting for quiet");
        session.pump(std::chrono::milliseconds(20));
      }
    }
  }

  const std::optional<int> status = session.waitExit(left());
  if (!status) return fail(session, "the program did not end in time");
  if (session.killedBySignal()) {
    return fail(session, "the program was killed by signal " + std::to_string(*status - 128));
  }
  if (*status != options.status) {
    return fail(session, "the program ended with status " + std::to_string(*status) + ", not " +
                             std::to_string(options.status));
  }
  std::printf("ended with status %d\n", *status);
  return 0;
}
