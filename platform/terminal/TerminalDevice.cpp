// The terminal device: each frame painted (TerminalPainter), fitted to the
// terminal's line drawing (TerminalCodes), rendered to bytes (FrameRenderer)
// and written (TerminalGuard, TerminalOutput); each key read and parsed
// (KeyParser) on its way to the line editor.
#include "platform/terminal/TerminalDevice.h"

#include <poll.h>
#include <unistd.h>

#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "platform/terminal/FrameRenderer.h"
#include "platform/terminal/KeyParser.h"
#include "platform/terminal/PagePicture.h"
#include "platform/terminal/TerminalFrame.h"
#include "platform/terminal/TerminalGuard.h"
#include "platform/terminal/TerminalPainter.h"
#include "platform/terminal/TerminalQuery.h"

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
  TerminalDevice(const Screens& screens, GraphicsSetting setting)
      : screens_(screens), setting_(setting) {
    if (!guard_.ok()) return;
    keys_.emplace(TerminalKeys(TerminalKeys::entryKeys()), guard_.utf8());
    renderer_.emplace(guard_.codes());
    painter_.emplace(guard_.utf8(), guard_.colorCount());
  }

  bool ok() const { return guard_.ok(); }
  const std::string& error() const { return guard_.error(); }

  Key waitKey() override;
  void beep() override { guard_.beep(); }
  void checkEnding() override;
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
  // Takes, without waiting, what was typed while a frame waits for room:
  // true when that was Ctrl+C or the input is gone.
  bool typedBreakOrEnd();
  // Asks the terminal once what it can show; the keys typed meanwhile stay
  // in the parser, in order.
  void askTerminalOnce();
  // Shows the page as a picture where the terminal can; false where it is to
  // be drawn in symbols.
  bool presentPicture();
  // Takes the picture off the terminal; the next frame is drawn whole.
  void leavePicture();
  // The size of the terminal's cells in pixels, where it is known.
  CellSize cellSize() const;

  const Screens& screens_;
  TerminalGuard guard_;
  // The device's parts, each made once the terminal is taken: the keys read
  // from it, and the painter and renderer that make its frames.
  std::optional<KeyParser> keys_;
  std::optional<TerminalPainter> painter_;
  std::optional<FrameRenderer> renderer_;
  std::optional<Shown> shown_;
  TerminalFrame frame_;
  GraphicsSetting setting_;
  bool asked_ = false;
  TerminalAbilities abilities_;
  std::optional<PixelProtocol> protocol_;  // none: the page is drawn in symbols
  std::unique_ptr<PagePicture> picture_;   // made when the page is first shown
  bool pictureShown_ = false;
};

// How long the terminal is given to answer each round of questions; a
// terminal that does not answer at all only delays the keys typed on the
// title screen by this much.
constexpr std::chrono::milliseconds answerWait{150};

// How long after the questions a sequence that starts is taken as their
// answer, however late or slowly it comes: a terminal that answers after the
// wait above does not have its answer typed.
constexpr KeyParser::Time replyWindow{1000};

// Ends a control string (an image) that a write cut short, so that what
// follows is not taken as part of it; a terminal ignores it elsewhere.
constexpr char stringEnd[] = "\x1b\\";

void TerminalDevice::askTerminalOnce() {
  asked_ = true;
  const bool multiplexer = insideMultiplexer();
  if (setting_ == GraphicsSetting::Symbols) return;
  if (setting_ == GraphicsSetting::Auto && multiplexer) return;
  TerminalQuery query;
  keys_->setReplySink([&](std::string_view reply) { query.take(reply); });
  guard_.send(TerminalQuery::questions());
  keys_->awaitReplies(now() + replyWindow);
  auto deadline = std::chrono::steady_clock::now() + answerWait;
  for (;;) {
    if (query.answered()) {
      const std::string next = query.followUp();
      if (next.empty()) {
        keys_->awaitReplies(now());  // every answer is in
        break;
      }
      guard_.send(next);
      keys_->awaitReplies(now() + replyWindow);
      deadline = std::chrono::steady_clock::now() + answerWait;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&input, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || !(input.revents & POLLIN) || !readInput()) break;
  }
  keys_->setReplySink(nullptr);  // a late reply is dropped, never typed
  abilities_ = query.abilities();
  protocol_ = choosePixels(setting_, abilities_, multiplexer, itermTerminal());
}

CellSize TerminalDevice::cellSize() const {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    const CellSize claimed =
        believedCell({size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row});
    if (claimed.width > 0) return claimed;
  }
  return abilities_.cell;
}

bool TerminalDevice::presentPicture() {
  if (!protocol_) return false;
  if (!picture_) {
    try {
      picture_ = std::make_unique<PagePicture>(*protocol_, guard_.codes());
    } catch (const std::exception&) {
      protocol_.reset();  // without the module the symbols say why
      return false;
    }
  }
  const int rows = guard_.rows();
  const int columns = guard_.columns();
  const PictureLayout layout = PagePicture::layout(
      *protocol_, rows, columns, cellSize(), TerminalPainter::sidePanelColumns(screens_),
      *protocol_ == PixelProtocol::Sixel ? abilities_.sixelLimit : ImageLimit{});
  if (layout.scale == 0) {
    if (pictureShown_) leavePicture();
    return false;
  }
  std::optional<std::string> image = picture_->update(screens_.page.pixels(), layout);
  if (!image) {
    // The image cannot be made (out of memory): symbols from here on.
    protocol_.reset();
    if (pictureShown_) leavePicture();
    return false;
  }
  // The cells under the picture stay blank; the panel stands to its right.
  TerminalFrame frame =
      painter_->paintBesidePicture(screens_, layout.rows, layout.columns, rows, columns);
  guard_.codes().useLineDrawing(frame);
  // Shown from its first byte, so that it is taken off however the program
  // ends; a string cut short ends before the eraser.
  guard_.setImageShown(true, stringEnd + picture_->erase());
  pictureShown_ = true;
  shown_.reset();
  const std::string bytes = renderer_->render(frame) + *image;
  renderer_->loseCursor();  // the image leaves it where it ends
  // Ctrl+C typed while a terminal that reads nothing holds the picture back
  // ends the program at once; the rest of the picture is dropped.
  if (guard_.send(bytes, [this] { return typedBreakOrEnd(); }))
    picture_->sent(screens_.page.pixels());
  else
    picture_->forget();
  return true;
}

void TerminalDevice::leavePicture() {
  guard_.send(picture_->erase());
  picture_->forget();
  guard_.setImageShown(false);
  guard_.redraw();
  renderer_->forget();
  pictureShown_ = false;
  shown_.reset();
}

void TerminalDevice::throwIfEnded() const {
  if (int signal = guard_.endingSignal())
    throw ProgramEnd{ProgramEnd::Reason::Signal, 128 + signal, {}};
}

// A signal, Ctrl+C typed (now or ahead) or the terminal gone end a long
// step at once, as they end a wait for a key.
void TerminalDevice::checkEnding() {
  throwIfEnded();
  if (!guard_.ok() || !typedBreakOrEnd()) return;
  if (keys_->hasBreak()) throw ProgramEnd::breakKey();
  throw ProgramEnd{ProgramEnd::Reason::InputClosed, 1, "the terminal was closed"};
}

void TerminalDevice::present() {
  if (!guard_.ok()) return;  // finished
  if (screens_.pageShown() && presentPicture()) return;
  if (pictureShown_) leavePicture();
  Shown now{screens_.shown(), guard_.rows(), guard_.columns()};
  if (now != shown_) {
    frame_ = painter_->paint(screens_, now.rows, now.columns);
    guard_.codes().useLineDrawing(frame_);
    shown_ = now;
  }
  // A terminal that reads nothing holds the frame back; Ctrl+C typed then
  // still ends the program.
  guard_.send(renderer_->render(frame_), [this] { return typedBreakOrEnd(); });
  // Asked once the first screen is out, before its keys are read.
  if (!asked_) askTerminalOnce();
}

bool TerminalDevice::typedBreakOrEnd() {
  pollfd typed{STDIN_FILENO, POLLIN, 0};
  if (poll(&typed, 1, 0) > 0 && !readInput()) return true;
  return keys_->hasBreak();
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
    if (keys_->hasKey()) continue;  // typed while the frame waited for room, or asking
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
      if (requests.stop) guard_.suspend(renderer_->release());
      if (requests.redraw || requests.stop) {
        guard_.redraw();
        renderer_->forget();
        shown_.reset();
        if (picture_) picture_->forget();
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
  if (end.reason == ProgramEnd::Reason::Finished) guard_.clearOnRestore();
  if (guard_.ok()) guard_.restore(renderer_->release());
  if (!end.message.empty()) std::fprintf(stderr, "%s\n", end.message.c_str());
}

}  // namespace

OpenedDevice openTerminalDevice(const Screens& screens) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    return {nullptr, "the terminal display needs a terminal on standard input and output"};
  const char* graphics = std::getenv("KELVORAN_GRAPHICS");
  const std::optional<GraphicsSetting> setting = graphicsSetting(graphics);
  if (!setting)
    return {nullptr, std::string("KELVORAN_GRAPHICS must be \"auto\", \"sixel\", \"kitty\", "
                                 "\"iterm\" or \"symbols\", not \"") +
                         graphics + "\""};
  auto device = std::make_unique<TerminalDevice>(screens, *setting);
  if (!device->ok()) return {nullptr, device->error()};
  return {std::move(device), {}};
}

}  // namespace kelvoran
