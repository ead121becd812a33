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
// program and exits 1. Exit 2 is a usage error.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  int rows = 25;
  int cols = 80;
  int timeoutSeconds = 20;
  int status = 0;
  std::vector<std::string> steps;
  char** program = nullptr;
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

void appendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The program on its pseudo-terminal and the terminal it writes to.
class Session {
 public:
  explicit Session(const Options& options) : options_(options) {
    vt_ = vterm_new(options.rows, options.cols);
    vterm_set_utf8(vt_, 1);
    // The terminal's answers to the program's queries go back to it.
    vterm_output_set_callback(vt_, &Session::answer, this);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
  }

  ~Session() { vterm_free(vt_); }

  // Starts the program; false when the pseudo-terminal could not be made.
  bool start() {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(options_.rows);
    size.ws_col = static_cast<unsigned short>(options_.cols);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      execvp(options_.program[0], options_.program);
      std::perror(options_.program[0]);
      _exit(127);
    }
    return true;
  }

  // Reads what the program wrote within `ms` milliseconds into the emulated
  // terminal; false once the program closed the terminal.
  bool pump(int ms) {
    if (closed_) return false;
    pollfd p{master_, POLLIN, 0};
    int r = poll(&p, 1, ms);
    if (r <= 0) return true;
    char buffer[65536];
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) {
      closed_ = true;
      return false;
    }
    vterm_input_write(vt_, buffer, static_cast<std::size_t>(n));
    lastOutput_ = Clock::now();
    return true;
  }

  // The emulated screen, one line per row, trailing blanks dropped.
  std::string screenText() const {
    std::string text;
    for (int row = 0; row < options_.rows; ++row) {
      std::string line;
      for (int col = 0; col < options_.cols; ++col) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
        if (cell.chars[0] == 0) {
          line += ' ';
          continue;
        }
        for (int k = 0; k < VTERM_MAX_CHARS_PER_CELL && cell.chars[k]; ++k) {
          appendUtf8(line, cell.chars[k]);
        }
      }
      line.erase(line.find_last_not_of(' ') + 1);
      text += line;
      text += '\n';
    }
    return text;
  }

  bool type(const std::string& keys) {
    return write(master_, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
  }

  bool closed() const { return closed_; }
  Clock::time_point lastOutput() const { return lastOutput_; }

  // Waits for the program to end after it closed the terminal; its wait status.
  bool reap(int& status, Clock::time_point deadline) {
    while (Clock::now() < deadline) {
      pid_t r = waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        pid_ = -1;
        return true;
      }
      if (!closed_) {
        pump(50);
      } else {
        usleep(20000);
      }
    }
    return false;
  }

  // Ends the program if it still runs.
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  static void answer(const char* s, std::size_t len, void* user) {
    auto* self = static_cast<Session*>(user);
    if (self->master_ >= 0 && write(self->master_, s, len) < 0) {
      // The program is gone; nothing to answer.
    }
  }

  const Options& options_;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int master_ = -1;
  pid_t pid_ = -1;
  bool closed_ = false;
  Clock::time_point lastOutput_ = Clock::now();
};

bool parse(int argc, char** argv, Options& options) {
  int i = 1;
  for (; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--") break;
    if (i + 1 >= argc) return false;
    if (a == "--rows") {
      options.rows = std::atoi(argv[++i]);
    } else if (a == "--cols") {
      options.cols = std::atoi(argv[++i]);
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
  if (i + 1 >= argc || options.rows < 1 || options.cols < 1) return false;
  options.program = argv + i + 1;
  return true;
}

int fail(Session& session, const std::string& what) {
  std::fprintf(stderr, "kelvoran_pty_drive: %s\nThe screen:\n%s", what.c_str(),
               session.screenText().c_str());
  session.stop();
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
  Session session(options);
  if (!session.start()) {
    std::perror("kelvoran_pty_drive: forkpty");
    return 1;
  }
  const auto deadline = Clock::now() + std::chrono::seconds(options.timeoutSeconds);

  for (const std::string& step : options.steps) {
    const std::string arg = step.substr(step.find(':') + 1);
    if (step.rfind("send:", 0) == 0) {
      if (!session.type(unescape(arg))) return fail(session, "could not type \"" + arg + "\"");
    } else if (step.rfind("expect:", 0) == 0) {
      while (session.screenText().find(arg) == std::string::npos) {
        if (Clock::now() >= deadline) return fail(session, "timed out waiting for \"" + arg + "\"");
        if (!session.pump(50)) return fail(session, "the program ended before \"" + arg + "\"");
      }
    } else {
      const auto quiet = std::chrono::milliseconds(std::atoi(arg.c_str()));
      while (Clock::now() - session.lastOutput() < quiet) {
        if (Clock::now() >= deadline) return fail(session, "timed out waiting for quiet");
        if (!session.pump(20)) return fail(session, "the program ended while waiting for quiet");
      }
    }
  }

  int status = 0;
  if (!session.reap(status, deadline)) return fail(session, "the program did not end in time");
  if (WIFSIGNALED(status)) {
    return fail(session, "the program was killed by signal " + std::to_string(WTERMSIG(status)));
  }
  if (WEXITSTATUS(status) != options.status) {
    return fail(session, "the program ended with status " + std::to_string(WEXITSTATUS(status)) +
                             ", not " + std::to_string(options.status));
  }
  std::printf("ended with status %d\n", WEXITSTATUS(status));
  return 0;
}
