// The program on a pseudo-terminal, its output read by libvterm.
#include "tests/support/VtermSession.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

#include "screen/Cp437.h"
#include "tests/support/VtermColor.h"

extern char** environ;

namespace kelvoran::testing {

namespace {

using Clock = std::chrono::steady_clock;

char colorDigit(int pc) {
  if (pc == -1) return '-';
  if (pc < 0 || pc > 15) return '*';
  return "0123456789ABCDEF"[pc];
}

// The child's environment: the test's own, with the terminal settings given.
std::vector<std::string> childEnvironment(const std::map<std::string, std::string>& extra,
                                          bool inherit) {
  std::map<std::string, std::string> vars;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    auto equals = entry.find('=');
    if (equals == std::string::npos) continue;
    std::string name = entry.substr(0, equals);
    if (!inherit &&
        (name.rfind("LC_", 0) == 0 || name == "ESCDELAY" || name == "LINES" || name == "COLUMNS"))
      continue;
    vars[name] = entry.substr(equals + 1);
  }
  if (!inherit) {
    vars["TERM"] = "xterm-256color";
    vars["LANG"] = "C.UTF-8";
    vars["KELVORAN_DISPLAY"] = "terminal";
  }
  for (const auto& [name, value] : extra) vars[name] = value;
  std::vector<std::string> out;
  for (const auto& [name, value] : vars) out.push_back(name + "=" + value);
  return out;
}

}  // namespace

int pcColor(int terminalColor) {
  if (terminalColor < 0 || terminalColor > 15) return terminalColor;
  return ((terminalColor & 1) << 2) | (terminalColor & 2) | ((terminalColor & 4) >> 2) |
         (terminalColor & 8);
}

VtermSession::VtermSession(VtermOptions options)
    : rows_(options.rows),
      columns_(options.columns),
      answers_(options.answers),
      cellWidth_(options.cellWidth),
      cellHeight_(options.cellHeight),
      replies_(options.replies) {
  winsize size{};
  const int reportedRows = options.reportedRows ? options.reportedRows : rows_;
  const int reportedColumns = options.reportedColumns ? options.reportedColumns : columns_;
  size.ws_row = static_cast<unsigned short>(reportedRows);
  size.ws_col = static_cast<unsigned short>(reportedColumns);
  size.ws_xpixel = static_cast<unsigned short>(reportedColumns * cellWidth_);
  size.ws_ypixel = static_cast<unsigned short>(reportedRows * cellHeight_);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
    throw std::runtime_error("openpty failed");
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  tcgetattr(slave_, &initialModes_);
  if (options.nonBlocking) fcntl(slave_, F_SETFL, fcntl(slave_, F_GETFL) | O_NONBLOCK);

  int errPipe[2] = {-1, -1};
  if (options.captureStderr && pipe2(errPipe, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");
  std::vector<std::string> env = childEnvironment(options.env, options.inheritEnvironment);
  std::vector<char*> envp;
  for (auto& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string binary = options.binary;
  std::vector<std::string> args = options.args;
  std::vector<char*> argv{binary.data()};
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // login_tty() makes the slave the controlling terminal and standard streams.
    int slave = dup(slave_);
    if (slave < 0 || login_tty(slave) != 0) _exit(126);
    if (errPipe[1] >= 0) dup2(errPipe[1], STDERR_FILENO);
    signal(SIGPIPE, SIG_DFL);
    if (options.addressSpace) {
      const rlimit limit{options.addressSpace, options.addressSpace};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
    }
    execvpe(binary.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  if (errPipe[1] >= 0) close(errPipe[1]);
  stderrPipe_ = errPipe[0];

  vt_ = vterm_new(rows_, columns_);
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(
      vt_,
      [](const char* bytes, size_t length, void* user) {
        auto* self = static_cast<VtermSession*>(user);
        if (self->master_ < 0 || !self->answers_) return;
        [[maybe_unused]] ssize_t n = write(self->master_, bytes, length);
      },
      this);
  screen_ = vterm_obtain_screen(vt_);
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks c{};
    c.settermprop = [](VTermProp prop, VTermValue* value, void* user) {
      return onSetTermProp(prop, value, user);
    };
    c.bell = onBell;
    return c;
  }();
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
  const char shell[] = "$ kelvoran\r\n";
  vterm_input_write(vt_, shell, sizeof shell - 1);
  vterm_input_write(vt_, options.leftBehind.data(), options.leftBehind.size());
}

VtermSession::~VtermSession() {
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  for (int fd : {master_, slave_, stderrPipe_})
    if (fd >= 0) close(fd);
  if (vt_) vterm_free(vt_);
}

int VtermSession::onSetTermProp(int prop, void* value, void* user) {
  auto* self = static_cast<VtermSession*>(user);
  auto* v = static_cast<VTermValue*>(value);
  switch (prop) {
    case VTERM_PROP_CURSORVISIBLE:
      self->cursorVisible_ = v->boolean;
      break;
    case VTERM_PROP_CURSORSHAPE:
      self->cursorShape_ = v->number;
      break;
    case VTERM_PROP_ALTSCREEN:
      self->altScreen_ = v->boolean;
      break;
    case VTERM_PROP_MOUSE:
      self->mouseMode_ = v->number;
      break;
    case VTERM_PROP_TITLE:
      self->title_ = v->string ? v->string : "";
      break;
    default:
      break;
  }
  return 1;
}

int VtermSession::onBell(void* user) {
  ++static_cast<VtermSession*>(user)->bells_;
  return 1;
}

void VtermSession::reap() {
  if (exited_ || pid_ <= 0) return;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return;
  exited_ = true;
  if (WIFSIGNALED(status)) {
    killedBy_ = WTERMSIG(status);
    exitStatus_ = 128 + killedBy_;
  } else {
    exitStatus_ = WEXITSTATUS(status);
  }
}

std::chrono::milliseconds VtermSession::answerQueries() {
  const Clock::time_point now = Clock::now();
  for (const VtermReply& reply : replies_) {
    const std::size_t from =
        queriesSeen_ > reply.query.size() ? queriesSeen_ - reply.query.size() + 1 : 0;
    for (std::size_t at = output_.find(reply.query, from); at != std::string::npos;
         at = output_.find(reply.query, at + 1)) {
      Clock::time_point when = std::max(now + reply.delay, due_.empty() ? now : due_.back().at);
      for (char byte : reply.answer) {
        due_.push_back({when, byte});
        when += reply.byteGap;
      }
    }
  }
  queriesSeen_ = output_.size();
  std::size_t sent = 0;
  while (sent < due_.size() && due_[sent].at <= now && master_ >= 0) {
    [[maybe_unused]] ssize_t n = write(master_, &due_[sent].byte, 1);
    ++sent;
  }
  due_.erase(due_.begin(), due_.begin() + static_cast<std::ptrdiff_t>(sent));
  if (due_.empty()) return std::chrono::milliseconds::max();
  return std::chrono::ceil<std::chrono::milliseconds>(due_.front().at - now);
}

bool VtermSession::pump(std::chrono::milliseconds wait) {
  if (!replies_.empty()) wait = std::min(wait, answerQueries());
  pollfd fds[2] = {{master_, POLLIN, 0}, {stderrPipe_, POLLIN, 0}};
  int ready = poll(fds, 2, static_cast<int>(wait.count()));
  bool got = false;
  if (ready > 0 && (fds[0].revents & POLLIN)) {
    char buffer[65536];
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      lastOutputAt_ = Clock::now();
      output_.append(buffer, static_cast<std::size_t>(n));
      vterm_input_write(vt_, buffer, static_cast<std::size_t>(n));
      vterm_screen_flush_damage(screen_);
      got = true;
    }
  }
  if (ready > 0 && (fds[1].revents & (POLLIN | POLLHUP))) {
    char buffer[4096];
    ssize_t n = read(stderrPipe_, buffer, sizeof buffer);
    if (n > 0) {
      stderr_.append(buffer, static_cast<std::size_t>(n));
      got = true;
    } else {
      close(stderrPipe_);
      stderrPipe_ = -1;
    }
  }
  if (!replies_.empty()) answerQueries();
  reap();
  return got;
}

void VtermSession::type(std::string_view bytes) {
  if (master_ < 0) return;
  while (!bytes.empty()) {
    ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void VtermSession::press(int vtermKey, int vtermModifiers) {
  vterm_keyboard_key(vt_, static_cast<VTermKey>(vtermKey),
                     static_cast<VTermModifier>(vtermModifiers));
}

void VtermSession::paste(std::string_view bytes) {
  vterm_keyboard_start_paste(vt_);
  type(bytes);
  vterm_keyboard_end_paste(vt_);
}

bool VtermSession::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (Clock::now() >= deadline) return false;
    // Once the program has exited and all it wrote is read, nothing changes.
    if (!pump(20ms) && exited_) return done();
  }
}

bool VtermSession::waitForText(int row, int column, std::string_view expected,
                               std::chrono::milliseconds timeout) {
  int length = 0;
  for (char c : expected)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++length;
  return waitUntil([&] { return text(row, column, length) == expected; }, timeout);
}

void VtermSession::settle(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  auto lastByte = Clock::now();
  while (Clock::now() < deadline && Clock::now() - lastByte < quiet) {
    if (pump(10ms)) lastByte = Clock::now();
  }
}

void VtermSession::resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vt_, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_xpixel = static_cast<unsigned short>(columns * cellWidth_);
  size.ws_ypixel = static_cast<unsigned short>(rows * cellHeight_);
  ioctl(master_, TIOCSWINSZ, &size);
}

void VtermSession::sendSignal(int signal) {
  if (pid_ > 0 && !exited_) kill(pid_, signal);
}

void VtermSession::hangUp() {
  if (master_ >= 0) close(master_);
  master_ = -1;
  if (slave_ >= 0) close(slave_);
  slave_ = -1;
}

void VtermSession::fillOutput() {
  // A description of its own, so that the program's keeps its flags.
  int fill = open(ttyname(slave_), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fill < 0) throw std::runtime_error("the terminal cannot be opened again");
  const char nothing[4096] = {};
  while (write(fill, nothing, sizeof nothing) > 0) {
  }
  close(fill);
}

std::optional<int> VtermSession::waitExitUnread(std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  for (reap(); !exited_ && Clock::now() < deadline; reap()) std::this_thread::sleep_for(5ms);
  if (!exited_) return std::nullopt;
  return exitStatus_;
}

std::optional<int> VtermSession::waitExit(std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  while (!exited_ && Clock::now() < deadline) pump(20ms);
  if (!exited_) return std::nullopt;
  while (pump(30ms)) {
  }
  return exitStatus_;
}

VtermCell VtermSession::cell(int row, int column) const {
  VtermCell out;
  VTermScreenCell c{};
  if (!vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &c)) return out;
  if (c.chars[0] != 0) {
    out.text.clear();
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i]; ++i)
      appendUtf8(out.text, static_cast<char32_t>(c.chars[i]));
  }
  out.fg = colorIndex(c.fg);
  out.bg = colorIndex(c.bg);
  out.bold = c.attrs.bold;
  out.blink = c.attrs.blink;
  out.reverse = c.attrs.reverse;
  return out;
}

std::string VtermSession::text(int row, int column, int length) const {
  std::string out;
  for (int c = column; c < column + length && c <= columns_; ++c) out += cell(row, c).text;
  return out;
}

std::string VtermSession::rowText(int row) const {
  return text(row, 1, columns_);
}

std::string VtermSession::foregroundRow(int row) const {
  std::string out;
  for (int c = 1; c <= columns_; ++c) {
    VtermCell v = cell(row, c);
    int pc = pcColor(v.fg);
    if (v.bold && pc >= 0 && pc < 8) pc += 8;
    out += colorDigit(pc);
  }
  return out;
}

std::string VtermSession::backgroundRow(int row) const {
  std::string out;
  for (int c = 1; c <= columns_; ++c) out += colorDigit(pcColor(cell(row, c).bg));
  return out;
}

std::string VtermSession::screenText() const {
  std::string out;
  for (int r = 1; r <= rows_; ++r) out += rowText(r) + "|\n";
  return out;
}

int VtermSession::cursorRow() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row + 1;
}

int VtermSession::cursorColumn() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col + 1;
}

termios VtermSession::currentModes() const {
  termios modes{};
  tcgetattr(slave_, &modes);
  return modes;
}

bool VtermSession::sameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace kelvoran::testing
