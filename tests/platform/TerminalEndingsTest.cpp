// Every way out of the program in a terminal leaves the terminal as it was:
// its modes, a visible cursor of its own shape, and the primary screen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "FatalDesign.h"
#include "tests/support/Printers.h"
#include "tests/support/VtermSession.h"

namespace kelvoran::testing {
namespace {

bool atMenu(VtermSession& s) {
  return s.waitForText(6, 36, "MAIN MENU") && s.waitForText(15, 27, "Selection is");
}

// Starts the program and presses Enter on the title screen.
void toMenu(VtermSession& s) {
  ASSERT_TRUE(s.waitForText(25, 29, "Press <ENTER> to continue.")) << s.screenText();
  s.type("\r");
  ASSERT_TRUE(atMenu(s)) << s.screenText();
}

void expectRestored(const VtermSession& s) {
  EXPECT_TRUE(VtermSession::sameModes(s.initialModes(), s.currentModes())) << "terminal modes";
  EXPECT_FALSE(s.altScreen()) << "primary screen";
  EXPECT_EQ(s.text(1, 1, 10), "$ kelvoran") << s.screenText();
  EXPECT_TRUE(s.cursorVisible());
  EXPECT_EQ(s.cursorShape(), VTERM_PROP_CURSORSHAPE_BLOCK) << "the terminal's own cursor";
}

class TerminalEndings : public ::testing::TestWithParam<const char*> {};

TEST_P(TerminalEndings, ChoiceThreeEndsWithStatusZero) {
  VtermOptions options;
  options.captureStderr = true;
  VtermSession s(options);
  toMenu(s);
  s.type(std::string(GetParam()) + "\r");
  auto status = s.waitExit();
  ASSERT_TRUE(status) << s.screenText();
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(s.stderrText(), "");
  expectRestored(s);
}

INSTANTIATE_TEST_SUITE_P(MenuEntries, TerminalEndings, ::testing::Values("3", "3E0"),
                         [](const auto& info) { return caseName(info.param); });

TEST(TerminalEnding, CtrlCAtTheMenuEndsWith130AndBreakOnStandardError) {
  VtermOptions options;
  options.captureStderr = true;
  VtermSession s(options);
  toMenu(s);
  s.type("\x03");
  auto status = s.waitExit();
  ASSERT_TRUE(status) << s.screenText();
  EXPECT_EQ(*status, 130);
  EXPECT_FALSE(s.killedBySignal());
  EXPECT_EQ(s.stderrText(), "*Break*\n");
  expectRestored(s);
}

TEST(TerminalEnding, BreakMessageStaysVisibleInTheShell) {
  VtermSession s;
  toMenu(s);
  s.type("\x03");
  ASSERT_EQ(s.waitExit(), 130);
  EXPECT_FALSE(s.altScreen());
  EXPECT_EQ(s.text(2, 1, 7), "*Break*") << s.screenText();
}

struct SignalCase {
  int signal;
  int status;
  int rows;  // 20: the terminal shows part of the title screen
};

std::string signalName(int signal) {
  const char* abbreviation = sigabbrev_np(signal);
  return abbreviation ? std::string("SIG") + abbreviation : "signal";
}

void PrintTo(const SignalCase& c, std::ostream* os) {
  *os << signalName(c.signal) << " on " << c.rows << " rows";
}

class TerminalSignals : public ::testing::TestWithParam<SignalCase> {};

TEST_P(TerminalSignals, EndWithTheirStatusAndRestoreTheTerminal) {
  const SignalCase& c = GetParam();
  VtermOptions options;
  options.rows = c.rows;
  options.captureStderr = true;
  VtermSession s(options);
  if (c.rows >= 25) {
    toMenu(s);
  } else {
    ASSERT_TRUE(s.waitUntil([&] {
      return s.screenText().find("Press <ENTER> to continue.") != std::string::npos;
    })) << s.screenText();
    s.settle();
  }
  s.sendSignal(c.signal);
  auto status = s.waitExit();
  ASSERT_TRUE(status) << s.screenText();
  EXPECT_FALSE(s.killedBySignal()) << "the handler, not the default action, ended it";
  EXPECT_EQ(*status, c.status);
  expectRestored(s);
}

INSTANTIATE_TEST_SUITE_P(
    FromOutside, TerminalSignals,
    ::testing::Values(SignalCase{SIGTERM, 143, 25}, SignalCase{SIGHUP, 129, 25},
                      SignalCase{SIGINT, 130, 25}, SignalCase{SIGTERM, 143, 20},
                      SignalCase{SIGQUIT, 131, 25}, SignalCase{SIGUSR1, 138, 25},
                      SignalCase{SIGUSR2, 140, 25}, SignalCase{SIGALRM, 142, 25},
                      SignalCase{SIGPIPE, 141, 25}, SignalCase{SIGXCPU, 152, 25},
                      SignalCase{SIGVTALRM, 154, 25}),
    [](const auto& info) {
      return std::string(signalName(info.param.signal)) + "_on_" + std::to_string(info.param.rows) +
             "_rows";
    });

// A fault cannot wait for the program to wind down: its handler gives the
// terminal back, and the fault then ends the process as it would have.
class TerminalFaults : public ::testing::TestWithParam<int> {};

TEST_P(TerminalFaults, RestoreTheTerminalAndEndTheProcessByTheSignal) {
  rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);  // for this test's children too
  VtermSession s;
  toMenu(s);
  s.sendSignal(GetParam());
  auto status = s.waitExit();
  ASSERT_TRUE(status) << s.screenText();
  EXPECT_TRUE(s.killedBySignal());
  EXPECT_EQ(*status, 128 + GetParam());
  expectRestored(s);
}

INSTANTIATE_TEST_SUITE_P(Faults, TerminalFaults, ::testing::Values(SIGSEGV, SIGABRT, SIGBUS),
                         [](const auto& info) { return signalName(info.param); });

// How the program is made to end while it waits.
struct WayOut {
  const char* name;
  std::function<void(VtermSession&)> leave;
  std::vector<int> statuses;
  bool seen;  // the terminal is still there to be looked at afterwards
};

void PrintTo(const WayOut& w, std::ostream* out) {
  *out << w.name;
}

// A terminal that reads nothing more holds the program's output back; every
// way out still ends the program at once, and the terminal, once it reads
// again, is given back.
class TerminalBlockedOutput : public ::testing::TestWithParam<WayOut> {};

TEST_P(TerminalBlockedOutput, EveryWayOutEndsAtOnce) {
  const WayOut& w = GetParam();
  VtermOptions options;
  options.captureStderr = true;
  VtermSession s(options);
  toMenu(s);
  s.settle();
  s.fillOutput();
  s.type("1234");  // their echoes find no room
  std::this_thread::sleep_for(100ms);
  w.leave(s);
  auto status = s.waitExitUnread(2s);
  ASSERT_TRUE(status) << "still waiting to write to a terminal that reads nothing";
  EXPECT_FALSE(s.killedBySignal());
  EXPECT_NE(std::find(w.statuses.begin(), w.statuses.end(), *status), w.statuses.end()) << *status;
  if (!w.seen) return;
  s.waitExit();
  expectRestored(s);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TerminalBlockedOutput,
    ::testing::Values(
        WayOut{"SigTerm", [](VtermSession& s) { s.sendSignal(SIGTERM); }, {143}, true},
        WayOut{"SigInt", [](VtermSession& s) { s.sendSignal(SIGINT); }, {130}, true},
        WayOut{"SigHup", [](VtermSession& s) { s.sendSignal(SIGHUP); }, {129}, true},
        WayOut{"CtrlC", [](VtermSession& s) { s.type("\x03"); }, {130}, true},
        WayOut{"TerminalClosed", [](VtermSession& s) { s.hangUp(); }, {1, 129}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Once a fatal error is shown, every way out of its wait for a key ends with
// 255 and the message on standard error.
class TerminalFatalWait : public ::testing::TestWithParam<WayOut> {};

TEST_P(TerminalFatalWait, EndsWith255AndTheMessage) {
  const WayOut& w = GetParam();
  VtermOptions options;
  options.env["KELVORAN_DRIVE_C"] = "/nonexistent/kelvoran-drive-c";
  options.captureStderr = true;
  VtermSession s(options);
  toMenu(s);
  ASSERT_TRUE(typeDesignUntilFatalError(s)) << s.screenText();
  w.leave(s);
  auto status = s.waitExit();
  ASSERT_TRUE(status) << s.screenText();
  EXPECT_EQ(*status, 255);
  EXPECT_NE(s.stderrText().find("Path not found in module KELVORAN"), std::string::npos)
      << s.stderrText();
  if (w.seen) expectRestored(s);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TerminalFatalWait,
    ::testing::Values(WayOut{"AKey", [](VtermSession& s) { s.type("x"); }, {255}, true},
                      WayOut{"CtrlC", [](VtermSession& s) { s.type("\x03"); }, {255}, true},
                      WayOut{
                          "SigTerm", [](VtermSession& s) { s.sendSignal(SIGTERM); }, {255}, true},
                      WayOut{"SigHup", [](VtermSession& s) { s.sendSignal(SIGHUP); }, {255}, true},
                      WayOut{"TerminalClosed", [](VtermSession& s) { s.hangUp(); }, {255}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Output that finds no room on a non-blocking terminal waits for it: every
// byte of the menu's redraw arrives, and the menu looks as on any terminal.
TEST(TerminalEnding, NonBlockingTerminalReceivesEveryByte) {
  VtermSession reference;
  toMenu(reference);
  reference.settle();
  VtermOptions options;
  options.nonBlocking = true;
  VtermSession s(options);
  ASSERT_TRUE(s.waitForText(25, 29, "Press <ENTER> to continue.")) << s.screenText();
  s.settle();
  s.fillOutput();
  s.type("\r");
  std::this_thread::sleep_for(100ms);
  ASSERT_TRUE(atMenu(s)) << s.screenText();
  s.settle();
  EXPECT_EQ(s.screenText(), reference.screenText());
  s.type("3\r");
  ASSERT_EQ(s.waitExit(), 0);
  expectRestored(s);
}

// Without an alternate screen to leave, choice 3 leaves the screen cleared
// with the cursor home, not the menu under the shell's prompt.
class TerminalWithoutAlternateScreen : public ::testing::TestWithParam<const char*> {};

TEST_P(TerminalWithoutAlternateScreen, ChoiceThreeLeavesAClearedScreen) {
  VtermOptions options;
  options.env["TERM"] = GetParam();
  VtermSession s(options);
  toMenu(s);
  s.type("3\r");
  ASSERT_EQ(s.waitExit(), 0);
  EXPECT_EQ(s.screenText().find_first_not_of(" |\n"), std::string::npos) << s.screenText();
  EXPECT_EQ(s.cursorRow(), 1);
  EXPECT_EQ(s.cursorColumn(), 1);
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalWithoutAlternateScreen,
                         ::testing::Values("linux", "vt100"),
                         [](const auto& info) { return caseName(info.param); });

// A terminal type that cannot place its cursor, or none at all, is refused
// with a message that says what to do.
struct RefusedCase {
  const char* name;
  const char* term;
  const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
  *out << c.name;
}

class TerminalRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(TerminalRefused, WithAMessageAndStatusOne) {
  VtermOptions options;
  options.env["TERM"] = GetParam().term;
  options.captureStderr = true;
  VtermSession s(options);
  auto status = s.waitExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 1);
  EXPECT_EQ(s.stderrText(), std::string("kelvoran: ") + GetParam().message + "\n");
  EXPECT_FALSE(s.altScreen());
  EXPECT_TRUE(VtermSession::sameModes(s.initialModes(), s.currentModes()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TerminalRefused,
    ::testing::Values(
        RefusedCase{"Dumb", "dumb",
                    "the terminal type \"dumb\" cannot move its cursor: set TERM to the type of a "
                    "terminal that can (for example TERM=xterm-256color)"},
        RefusedCase{"Unset", "",
                    "TERM is not set: set it to the type of this terminal (for example "
                    "TERM=xterm-256color), or set KELVORAN_DISPLAY=window for a window of its own"},
        RefusedCase{"Unknown", "no-such-terminal",
                    "the terminal type \"no-such-terminal\" is not known"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalEnding, ClosedTerminalEndsTheProgramPromptly) {
  VtermSession s;
  toMenu(s);
  s.hangUp();
  auto status = s.waitExit(5s);
  ASSERT_TRUE(status) << "still running after its terminal was closed";
  EXPECT_FALSE(s.killedBySignal());
  EXPECT_TRUE(*status == 129 || *status == 1) << *status;
}

// With the terminal display asked for but no terminal to show it on, the
// program says so and fails at once.
TEST(TerminalEnding, NoTerminalGivesAMessageAndStatusOne) {
  int err[2];
  ASSERT_EQ(pipe(err), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    setenv("KELVORAN_DISPLAY", "terminal", 1);
    execl(KELVORAN_BINARY, KELVORAN_BINARY, nullptr);
    _exit(127);
  }
  close(err[1]);
  int status = 0;
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      FAIL() << "the program waited without a terminal";
    }
    std::this_thread::sleep_for(10ms);
  }
  std::string message;
  char buffer[512];
  for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) message.append(buffer, n);
  close(err[0]);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(message,
            "kelvoran: the terminal display needs a terminal on standard input and output\n");
}

}  // namespace
}  // namespace kelvoran::testing
