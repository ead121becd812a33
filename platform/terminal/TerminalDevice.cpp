#include "platform/terminal/TerminalDevice.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <deque>
#include <optional>
#include <tuple>

#include "platform/terminal/TerminalFrame.h"
#include "platform/terminal/TerminalGuard.h"
#include "platform/terminal/TerminalKeys.h"
#include "platform/terminal/TerminalPainter.h"

namespace kelvoran {

namespace {

// The screens presented in a terminal, and its keyboard read through ncurses.
class TerminalDevice : public Device {
 public:
  explicit TerminalDevice(const Screens& screens) : screens_(screens) {
    if (!guard_.ok()) return;
    if (guard_.keysStarted()) keys_.emplace(guard_.utf8());
    painter_.emplace(guard_.utf8(), guard_.colorCount());
  }

  bool ok() const { return guard_.ok(); }
  const std::string& error() const { return guard_.error(); }

  Key waitKey() override;
  void beep() override { guard_.beep(); }
  bool interactive() const override { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }
  void present() override;
  void finish(const ProgramEnd& end) override;

 private:
  // What the frame was painted from: the display, its revision and the
  // terminal size.
  using Shown = std::tuple<bool, std::uint64_t, int, int>;

  void throwIfEnded() const;
  // Takes every key ncurses has into the queue.
  void readKeys();

  const Screens& screens_;
  TerminalGuard guard_;
  std::optional<TerminalKeys> keys_;
  std::optional<TerminalPainter> painter_;
  std::optional<Shown> shown_;
  TerminalFrame frame_;
  std::deque<Key> pending_;
};

void TerminalDevice::throwIfEnded() const {
  if (int signal = guard_.endingSignal())
    throw ProgramEnd{ProgramEnd::Reason::Signal, 128 + signal, {}};
}

void TerminalDevice::present() {
  if (!guard_.ok()) return;  // finished
  const TextGrid& grid = screens_.pageShown() ? static_cast<const TextGrid&>(screens_.page)
                                              : static_cast<const TextGrid&>(screens_.text);
  const int rows = guard_.rows();
  const int columns = guard_.columns();
  Shown now{screens_.pageShown(), grid.revision(), rows, columns};
  if (now != shown_) {
    frame_ = painter_->paint(screens_, rows, columns);
    shown_ = now;
  }
  bool fits = rows >= TerminalPainter::rowsNeeded(screens_) && columns >= TextGrid::columns;
  frame_.cursorVisible = fits && grid.inputCursorVisible();
  frame_.cursorRow = grid.inputCursorRow() - 1;
  frame_.cursorColumn = grid.inputCursorColumn() - 1;
  frame_.insertMode = grid.insertMode();
  guard_.present(frame_);
}

void TerminalDevice::readKeys() {
  unsigned ch = 0;
  for (int status; (status = guard_.readKey(ch)) != ERR;) {
    if (status == KEY_CODE_YES && ch == KEY_RESIZE) continue;
    pending_.push_back(keys_->decode(status, ch));
  }
}

Key TerminalDevice::waitKey() {
  if (!guard_.ok())
    throw ProgramEnd{ProgramEnd::Reason::InputClosed, 1, "the terminal was given back"};
  for (;;) {
    throwIfEnded();
    if (!pending_.empty()) {
      Key key = pending_.front();
      pending_.pop_front();
      return key;
    }
    present();
    // The keyboard is set up once the first frame is out.
    if (!keys_) {
      if (!guard_.startKeys())
        throw ProgramEnd{ProgramEnd::Reason::InputClosed, 1,
                         "the terminal's keyboard cannot be set up"};
      keys_.emplace(guard_.utf8());
    }
    pollfd waits[2] = {{STDIN_FILENO, POLLIN, 0}, {guard_.signals().wakeDescriptor(), POLLIN, 0}};
    if (poll(waits, 2, -1) < 0) {
      if (errno == EINTR) continue;
      throw ProgramEnd{ProgramEnd::Reason::InputClosed, 1, "the terminal cannot be read"};
    }
    if (waits[1].revents & POLLIN) {
      SignalWatch::Requests requests = guard_.signals().take();
      if (requests.stop) guard_.suspend();
      if (requests.redraw || requests.stop) {
        guard_.redraw();
        shown_.reset();
      }
      continue;
    }
    short input = waits[0].revents;
    if (input & POLLIN) {
      // With nothing in ncurses' queue, readable input without a byte to read
      // is the end of input.
      int waiting = 0;
      if (ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting > 0) {
        readKeys();
        continue;
      }
    } else if (!(input & (POLLHUP | POLLERR | POLLNVAL))) {
      continue;
    }
    throw ProgramEnd{ProgramEnd::Reason::InputClosed, 1, "the terminal was closed"};
  }
}

void TerminalDevice::finish(const ProgramEnd& end) {
  guard_.restore();
  if (!end.message.empty()) std::fprintf(stderr, "%s\n", end.message.c_str());
}

}  // namespace

OpenedDevice openTerminalDevice(const Screens& screens) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    return {nullptr, "the terminal display needs a terminal on standard input and output"};
  auto device = std::make_unique<TerminalDevice>(screens);
  if (!device->ok()) return {nullptr, device->error()};
  return {std::move(device), {}};
}

}  // namespace kelvoran
