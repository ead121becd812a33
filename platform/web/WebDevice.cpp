// The browser device: the screens painted into the page's canvases, the
// page's key events waited on and taken, the beep and the program's end told
// to the page.
#include "platform/web/WebDevice.h"

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/frame/Beep.h"
#include "platform/frame/Blink.h"
#include "platform/frame/Frame.h"
#include "platform/web/DomKeys.h"
#include "platform/web/WebResults.h"

namespace kelvoran {

namespace {

// The page's side of the device lives in Module.kelvoran (site/page.js).

// Resolves with 1 once a key event is queued, or with 0 after `timeoutMs`
// (never, when negative); the program's stack waits meanwhile (ASYNCIFY).
EM_ASYNC_JS(int, waitForKeyEvent, (int timeoutMs),
            { return await Module.kelvoran.waitForKey(timeoutMs); });

// Takes the oldest queued key event: its `key` value into `key` (UTF-8, at
// most `size` bytes with the end), bit 0 of the result for Ctrl and bit 1 for
// Alt; -1 when none is queued.
EM_JS(int, takeKeyEvent, (char* key, int size), {
  const event = Module.kelvoran.takeKey();
  if (!event) return -1;
  stringToUTF8(event.key, key, size);
  return (event.ctrl ? 1 : 0) | (event.alt ? 2 : 0);
});

// Puts RGBA pixels into the page's canvas (0) or the side panel's (1).
EM_JS(void, paintCanvas, (int which, const std::uint8_t* rgba, int width, int height), {
  Module.kelvoran.paint(which, HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});

// Whether the side panel has anything to show beside the page.
EM_JS(void, showPanel, (int shown), { Module.kelvoran.showPanel(shown != 0); });

EM_JS(void, soundBeep, (int hz, int ms), { Module.kelvoran.beep(hz, ms); });

// Tells the page the beep's tone, which it sounds itself when it drops keys.
EM_JS(void, tellBeepTone, (int hz, int ms), { Module.kelvoran.beepTone = {hz, ms}; });

// Tells the page the program has ended, with its status and message.
EM_JS(void, tellEnded, (int status, const char* message),
      { Module.kelvoran.ended(status, UTF8ToString(message)); });

std::uint64_t nowMs() {
  return static_cast<std::uint64_t>(emscripten_get_now());
}

// Palette colour dots as RGBA pixels, four bytes copied for each.
void toRgba(const std::uint8_t* dots, int count, std::vector<std::uint8_t>& rgba) {
  std::array<std::array<std::uint8_t, 4>, 16> pixels{};
  for (int i = 0; i < 16; ++i) {
    const Rgb& c = standardPalette[i];
    pixels[i] = {c.r, c.g, c.b, 255};
  }
  rgba.resize(static_cast<std::size_t>(count) * 4);
  for (int i = 0; i < count; ++i) std::memcpy(&rgba[i * 4], pixels[dots[i]].data(), 4);
}

// The canvases show the frame dot for dot: the page's canvas is 640 by 480
// for the page and 640 by 400 for the text screen, and the page around lays
// both out in the same 4:3 box (site/layout.js). The device paints only when what is
// shown or the blink phase changed.
class WebDevice final : public Device {
 public:
  explicit WebDevice(const Screens& screens) : screens_(screens) { tellBeepTone(beepHz, beepMs); }

  Key waitKey() override {
    for (;;) {
      if (!keys_.empty()) {
        const Key key = keys_.front();
        keys_.pop_front();
        // The form's entries as they stand before each key, so that the
        // result page knows the design it shows.
        if (!screens_.shown().page) entries_.note(screens_.text);
        return key;
      }
      present();
      const int timeout = somethingBlinks(screens_) ? msToNextBlinkEdge(nowMs()) : -1;
      if (waitForKeyEvent(timeout)) takeKeys();
    }
  }

  void present() override {
    const Screens::Shown shown = screens_.shown();
    const bool phase = !somethingBlinks(screens_) || blinkOn(nowMs());
    if (painted_ && shown == shown_ && phase == blinkOn_) return;
    composeFrame(screens_, phase, frame_);
    toRgba(frame_.colours.data(), Frame::width * frame_.height, rgba_);
    paintCanvas(0, rgba_.data(), Frame::width, frame_.height);
    const bool panel = shown.page && !screens_.side.empty();
    if (panel) {
      composePanel(screens_.side, panelFrame_);
      toRgba(panelFrame_.colours.data(), PanelFrame::width * PanelFrame::height, rgba_);
      paintCanvas(1, rgba_.data(), PanelFrame::width, PanelFrame::height);
    }
    showPanel(panel);
    // A result page, once painted, is told to the page, which shows it as
    // text and files.
    if (panel && !resultTold_) tellDesign(entries_);
    resultTold_ = panel;
    shown_ = shown;
    blinkOn_ = phase;
    painted_ = true;
  }

  void beep() override { soundBeep(beepHz, beepMs); }

  bool interactive() const override { return true; }

  void finish(const ProgramEnd& end) override { tellEnded(end.status, end.message.c_str()); }

 private:
  void takeKeys() {
    std::array<char, 64> name{};
    for (int flags; (flags = takeKeyEvent(name.data(), name.size())) >= 0;) {
      if (auto key = domKey(name.data(), flags & 1, flags & 2)) keys_.push_back(*key);
    }
  }

  const Screens& screens_;
  FormEntries entries_;
  std::deque<Key> keys_;
  Frame frame_;
  PanelFrame panelFrame_;
  std::vector<std::uint8_t> rgba_;
  Screens::Shown shown_;
  bool blinkOn_ = true;
  bool painted_ = false;
  bool resultTold_ = false;
};

}  // namespace

std::unique_ptr<Device> openWebDevice(const Screens& screens) {
  return std::make_unique<WebDevice>(screens);
}

}  // namespace kelvoran
