#include "platform/terminal/TerminalDevice.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>

#include "platform/terminal/KeyParser.h"
#include "platform/terminal/TerminalFrame.h"
#include "platform/terminal/TerminalGuard.h"
#include "platform/terminal/TerminalPainter.h"

namespace kelvoran {

namespace {

// The time on the clock the key parser's waits are measured by.
KeyParser::Time now() {
  return std::chrono::duration_cast<KeyParser::Time>(
      std::chrono::steady_clock::now().time_since_epoch());
}

// The screens presented in a terminal, and its keyboard.
class TerminalDevice : public Device {
 public:
  explicit TerminalDevice(const Screens& screens) : screens_(screens) {
    if (!guard_.ok()) return;
    keys_.emplace(TerminalKeys(TerminalKeys::entryKeys()), guard_.utf8());
    painter_.emplace(guard_.utf8(), guard_.colorCount());
  }

  bool ok() const { return guard_.ok(); }
  const std::string& error() const { return guard_.error(); }

  Key waitKey() override;
  void beep() override { guard_.beep(); }
  void checkEnding() override { throwIfEnded(); }
  bool interactive() const override { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }
  void present() override;
  void finish(const ProgramEnd& end) override;

 private:
  // What the frame was painted from: the display shown and the terminal size.
  struct Shown {
    Screens::Shown screens;
    int rows = 0;
    int columns = 0;
    friend bool operator==(const Shown&, const Shown&) = default;
  };

  void throwIfEnded() const;
  // Reads what the terminal sent into the key parser; false at the end of
  // input.
  bool readInput();

  const Screens& screens_;
  TerminalGuard guard_;
  std::optional<KeyParser> keys_;
  std::optional<TerminalPainter> painter_;
  std::optional<Shown> shown_;
  TerminalFrame frame_;
};

void TerminalDevice::throwIfEnded() const {
  if (int signal = guard_.endingSignal())
    throw ProgramEnd{ProgramEnd::Reason::Signal, 128 + signal, {}};
}

void TerminalDevice::present() {
  if (!guard_.ok()) return;  // finished
  Shown now{screens_.shown(), guard_.rows(), guard_.columns()};
  if (now != shown_) {
    frame_ = painter_->paint(screens_, now.rows, now.columns);
    shown_ = now;
  }
  guard_.present(frame_);
}

bool TerminalDevice::readInput() {
  char bytes[4096];
  for (;;) {
    ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
    if (n > 0) {
      keys_->feed(std::string_view(bytes, static_cast<std::size_t>(n)), now());
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    return n < 0 && errno == EAGAIN;  // 0, or EIO after a hang-up: the terminal is gone
  }
}

Key TerminalDevice::waitKey() {
  if (!guard_.ok())
    throw ProgramEnd{ProgramEnd::Reason::InputClosed, 1, "the terminal was given back"};
  for (;;) {
    throwIfEnded();
    if (keys_->hasKey()) return keys_->takeKey();
    present();
    int timeout = -1;
    if (std::optional<KeyParser::Time> due = keys_->deadline())
      timeout = static_cast<int>(std::max<KeyParser::Time::rep>(0, (*due - now()).count() + 1));
    pollfd waits[2] = {{STDIN_FILENO, POLLIN, 0}, {guard_.signals().wakeDescriptor(), POLLIN, 0}};
    int ready = poll(waits, 2, timeout);
    if (ready < 0) {
      if (errno == EINTR) continue;
      throw ProgramEnd{ProgramEnd::Reason::InputClosed, 1, "the terminal cannot be read"};
    }
    if (ready == 0) {
      keys_->expire(now());
      continue;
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
    if ((input & POLLIN) && readInput()) continue;
    if (!(input & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) continue;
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
