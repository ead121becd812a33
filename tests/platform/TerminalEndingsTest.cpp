// Every way out of the program in a terminal leaves the terminal as it was:
// its modes, a visible cursor of its own shape, and the primary screen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <chrono>
#include <thread>

#include "tests/support/VtermSession.h"
#include "tests/support/Printers.h"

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

const char* signalName(int signal) {
  switch (signal) {
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    case SIGINT:
      return "SIGINT";
  }
  return "signal";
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

INSTANTIATE_TEST_SUITE_P(FromOutside, TerminalSignals,
                         ::testing::Values(SignalCase{SIGTERM, 143, 25},
                                           SignalCase{SIGHUP, 129, 25}, SignalCase{SIGINT, 130, 25},
                                           SignalCase{SIGTERM, 143, 20}),
                         [](const auto& info) {
                           return std::string(signalName(info.param.signal)) + "_on_" +
                                  std::to_string(info.param.rows) + "_rows";
                         });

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
