// The program on a pseudo-terminal read by libvterm, as a user's terminal shows
// it: the one driver of the tests, the install checks and the benchmarks.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef struct VTerm VTerm;
typedef struct VTermScreen VTermScreen;

namespace kelvoran::testing {

using namespace std::chrono_literals;

// One cell of the emulated terminal as the user sees it.
struct VtermCell {
  std::string text = " ";  // the cell's character as UTF-8, a blank for an erased cell
  int fg = -1;             // the terminal's colour index; -1 default, -2 a direct RGB colour
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

// The PC colour number of a terminal colour index 0-15 (bits 0 and 2 swap);
// other values stay as they are.
int pcColor(int terminalColor);

// An answer the terminal gives, on top of libvterm's own, each time the
// program's output holds a query: after `delay`, one byte every `byteGap`.
struct VtermReply {
  std::string query;
  std::string answer;
  std::chrono::milliseconds delay{0};
  std::chrono::milliseconds byteGap{0};
};

// How the program is started.
struct VtermOptions {
  int rows = 25;
  int columns = 80;
  // Set on top of TERM=xterm-256color, LANG=C.UTF-8 and KELVORAN_DISPLAY=terminal
  // (the rest of the environment is inherited, less LC_*, ESCDELAY, LINES, COLUMNS).
  std::map<std::string, std::string> env;
  // Standard error into a pipe (read with stderrText()) instead of the terminal.
  bool captureStderr = false;
  // What the terminal was sent before the program starts, after the shell's
  // line: modes an earlier program left behind.
  std::string leftBehind;
  // The terminal's descriptor non-blocking, as a careless earlier program can
  // leave it: a write finds no room at once instead of waiting for it.
  bool nonBlocking = false;
  // The program: a path, or a name looked up on PATH; and its arguments.
  std::string binary = KELVORAN_BINARY;
  std::vector<std::string> args;
  // The environment as it is, with none of the settings above.
  bool inheritEnvironment = false;
  // False for a terminal that never answers a query (its replies are lost).
  bool answers = true;
  // The size of a cell in pixels that the terminal's size reports (0: none).
  int cellWidth = 0;
  int cellHeight = 0;
  // The terminal's size as the kernel reports it, where it is larger than the
  // one emulated (a terminal too large for libvterm to hold); 0: the same.
  int reportedRows = 0;
  int reportedColumns = 0;
  // Answers to the program's queries, as a terminal of another kind gives them.
  std::vector<VtermReply> replies;
  // The program's address space limit in bytes (RLIMIT_AS); 0 for none.
  std::size_t addressSpace = 0;
};

// The real kelvoran binary on a pseudo-terminal whose output is read by
// libvterm, the way a user's terminal would show it. The primary screen starts
// with a shell line "$ kelvoran" and the cursor below it. Rows and columns
// count from 1. Every wait pumps the program's output into the emulator.
class VtermSession {
 public:
  // Starts the program on a new terminal of the given size.
  explicit VtermSession(VtermOptions options = {});
  // Kills the program if it still runs.
  ~VtermSession();
  VtermSession(const VtermSession&) = delete;
  VtermSession& operator=(const VtermSession&) = delete;

  // Sends bytes as if typed on the keyboard ("1\r", "\x03", "\x1b[1;5D").
  void type(std::string_view bytes);
  // Sends a key the way the emulated terminal encodes it in its current modes:
  // a VTermKey (VTERM_KEY_UP, ...) with VTermModifier bits (VTERM_MOD_CTRL, ...).
  void press(int vtermKey, int vtermModifiers = 0);
  // Pastes text as the emulated terminal does: between bracketed-paste markers
  // when the program asked for them, as bare bytes otherwise.
  void paste(std::string_view bytes);
  // Pumps output until `done` holds; false when the timeout passed first.
  bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5s);
  // Pumps output until `text` stands at the row and column.
  bool waitForText(int row, int column, std::string_view text,
                   std::chrono::milliseconds timeout = 5s);
  // Pumps output until the program has written nothing for `quiet`.
  void settle(std::chrono::milliseconds quiet = 150ms, std::chrono::milliseconds timeout = 5s);
  // Resizes the terminal; the program gets SIGWINCH.
  void resize(int rows, int columns);
  // Sends a signal to the program.
  void sendSignal(int signal);
  // Closes the terminal's master side: the program sees a hang-up.
  void hangUp();
  // Fills what the terminal has not read of its output, as a terminal that
  // stops reading would leave it: the program's next write finds no room.
  // The filling is NUL bytes, which the emulator ignores.
  void fillOutput();
  // Waits for the program to exit without reading its output; its status as
  // a shell shows it, or nothing when the timeout passed first.
  std::optional<int> waitExitUnread(std::chrono::milliseconds timeout);
  // Pumps output until the program has exited; its status as a shell shows it
  // (128 + the signal when a signal killed it), or nothing on a timeout.
  std::optional<int> waitExit(std::chrono::milliseconds timeout = 10s);
  // True when the program was killed by a signal instead of exiting.
  bool killedBySignal() const { return killedBy_ != 0; }
  // True once the program has ended (seen by a wait or a pump).
  bool exited() const { return exited_; }
  // When the program's output last arrived (its start before any).
  std::chrono::steady_clock::time_point lastOutputAt() const { return lastOutputAt_; }
  // Reads what the program writes within `wait` into the emulator; false
  // when nothing came.
  bool pump(std::chrono::milliseconds wait);

  // The cell at a row and column.
  VtermCell cell(int row, int column) const;
  // `length` cells from a row and column as UTF-8.
  std::string text(int row, int column, int length) const;
  // A whole row as UTF-8.
  std::string rowText(int row) const;
  // A row's PC foreground colours, one hex digit per cell ('-' default, '*' RGB);
  // a bold cell of colour 0-7 counts as its bright colour 8-15.
  std::string foregroundRow(int row) const;
  // A row's PC background colours, one hex digit per cell.
  std::string backgroundRow(int row) const;
  // Every row, one per line, for failure messages.
  std::string screenText() const;

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  bool cursorVisible() const { return cursorVisible_; }
  int cursorRow() const;
  int cursorColumn() const;
  // VTERM_PROP_CURSORSHAPE_BLOCK (1), _UNDERLINE (2) or _BAR_LEFT (3).
  int cursorShape() const { return cursorShape_; }
  bool altScreen() const { return altScreen_; }
  // The mouse reporting asked for: 0 (VTERM_PROP_MOUSE_NONE) when none.
  int mouseMode() const { return mouseMode_; }
  std::string title() const { return title_; }
  int bells() const { return bells_; }
  // Every byte the program wrote to the terminal so far.
  const std::string& output() const { return output_; }
  // What the program wrote on standard error (with captureStderr).
  const std::string& stderrText() const { return stderr_; }

  // The terminal's modes before the program started, and now.
  const termios& initialModes() const { return initialModes_; }
  termios currentModes() const;
  // True when two sets of terminal modes are the same.
  static bool sameModes(const termios& a, const termios& b);

  pid_t pid() const { return pid_; }

 private:
  void reap();
  // Schedules the answers to the queries in output not yet looked at, and
  // writes those that are due; the time until the next is due.
  std::chrono::milliseconds answerQueries();

  // A byte of an answer and when it is written.
  struct Due {
    std::chrono::steady_clock::time_point at;
    char byte;
  };

  static int onSetTermProp(int prop, void* value, void* user);
  static int onBell(void* user);

  int rows_;
  int columns_;
  bool answers_;
  int cellWidth_;
  int cellHeight_;
  int master_ = -1;
  int slave_ = -1;
  int stderrPipe_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  int exitStatus_ = -1;
  int killedBy_ = 0;
  termios initialModes_{};
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  bool cursorVisible_ = true;
  int cursorShape_ = 1;
  bool altScreen_ = false;
  int mouseMode_ = 0;
  std::string title_;
  int bells_ = 0;
  std::string output_;
  std::string stderr_;
  std::vector<VtermReply> replies_;
  std::size_t queriesSeen_ = 0;  // how much of the output was looked at for queries
  std::vector<Due> due_;
  std::chrono::steady_clock::time_point lastOutputAt_ = std::chrono::steady_clock::now();
};

}  // namespace kelvoran::testing
