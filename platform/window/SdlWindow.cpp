// The SDL2 window device: the window, its keys and events, its frames and
// the beep.
#include "platform/window/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/frame/Blink.h"
#include "platform/frame/Frame.h"
#include "platform/window/Beeper.h"
#include "platform/window/DestroyWatch.h"
#include "platform/window/DisplayEnvironment.h"
#include "platform/window/KeyMap.h"
#include "platform/window/Scaling.h"
#include "platform/window/SurfacePaint.h"
#include "platform/window/Viewport.h"
#include "platform/window/WindowManager.h"

namespace kelvoran {

namespace {

// Shuts SDL down when the device goes, after the window.
struct SdlVideo {
  SdlVideo() = default;
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  ~SdlVideo() { SDL_Quit(); }
};

struct WindowClose {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowClose>;

// What the window shows; it is painted again only when this changes.
struct Picture {
  Screens::Shown screens;  // the display shown and its revision
  // The side panel, shown beside the page when it has something and room.
  bool panel = false;
  bool blinkOn = true;
  int width = 0;
  int height = 0;
};

// Keeps a surface locked while it is painted, where its format needs that.
class SurfaceLock {
 public:
  explicit SurfaceLock(SDL_Surface* surface) : surface_(surface) {
    if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  }
  ~SurfaceLock() {
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  }
  SurfaceLock(const SurfaceLock&) = delete;
  SurfaceLock& operator=(const SurfaceLock&) = delete;

 private:
  SDL_Surface* surface_;
};

ProgramEnd windowClosed() {
  return ProgramEnd{ProgramEnd::Reason::InputClosed, 0, ""};
}

// One window of 4:3 shape that shows the text screen or the graphics page,
// with the side panel beside the page when the window is wide enough, and
// takes the keyboard; it reads the screens and never changes them.
//
// It paints into the window's own image (SDL's window surface, shared memory
// with the X server) and sends the server only what changed: the whole window
// when the screen changed, and on a change of the blink phase only the cells
// that blink and the cell of the input cursor.
class WindowDevice final : public Device {
 public:
  WindowDevice(const Screens& screens, std::unique_ptr<DestroyWatch> watch,
               std::unique_ptr<SdlVideo> video, WindowPtr window)
      : screens_(screens),
        watch_(std::move(watch)),
        video_(std::move(video)),
        window_(std::move(window)) {
    // Motion would only wake the wait for nothing.
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    SDL_StartTextInput();
  }

  Key waitKey() override {
    for (;;) {
      if (!keys_.empty()) {
        const Key key = keys_.front();
        keys_.pop_front();
        return key;
      }
      present();
      // Sleep until an event comes, or until the blink phase changes when
      // something blinks where it can be seen.
      const bool blinking = visible() && somethingBlinks(screens_);
      const int timeout = blinking ? msToNextBlinkEdge(SDL_GetTicks64()) : -1;
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, timeout) == 1) handle(event);
      if (watch_->destroyed()) throw windowClosed();
    }
  }

  void beep() override { beeper_.beep(); }

  bool interactive() const override { return true; }

  // Looks at the queue without taking from it: the keys stay for waitKey().
  void checkEnding() override {
    SDL_PumpEvents();
    if (watch_->destroyed()) throw windowClosed();
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) throw windowClosed();
    SDL_Event events[32];
    const int n = SDL_PeepEvents(events, 32, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < n; ++i)
      if (events[i].window.event == SDL_WINDOWEVENT_CLOSE) throw windowClosed();
  }

  void present() override {
    // A hidden or minimised window is painted when it shows again.
    if (!visible()) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (!surface) return;
    Picture now;
    now.screens = screens_.shown();
    now.panel = now.screens.page && !screens_.side.empty();
    now.blinkOn = !somethingBlinks(screens_) || blinkOn(SDL_GetTicks64());
    now.width = surface->w;
    now.height = surface->h;
    if (redraw_ || now.screens != shown_.screens || now.width != shown_.width ||
        now.height != shown_.height) {
      paintAll(now, surface);
    } else if (now.blinkOn != shown_.blinkOn) {
      paintBlinking(now, surface);
      if (resend_) SDL_UpdateWindowSurface(window_.get());
    } else if (resend_) {
      SDL_UpdateWindowSurface(window_.get());
    }
    shown_ = now;
    redraw_ = false;
    resend_ = false;
  }

  void finish(const ProgramEnd& end) override {
    window_.reset();
    if (!end.message.empty()) std::fprintf(stderr, "%s\n", end.message.c_str());
  }

 private:
  bool visible() const {
    return !(SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
  }

  void paintAll(const Picture& now, SDL_Surface* surface) {
    composeFrame(screens_, now.blinkOn, frame_);
    const WindowLayout layout = layoutWindow(now.width, now.height, now.panel);
    scaling_ = Scaling(layout.page, Frame::width, frame_.height);
    {
      SurfaceLock lock(surface);
      // A new size is a new image, whatever its address.
      if (surface->pixels != prefaulted_ || now.width != shown_.width ||
          now.height != shown_.height) {
        prefault(surface);
        prefaulted_ = surface->pixels;
      }
      paintBlackAround(layout.page, layout.panel, surface);
      paintScaled(frame_, scaling_, layout.page, surface);
      if (layout.panel.w > 0) {
        composePanel(screens_.side, panelFrame_);
        const Scaling panel(layout.panel, PanelFrame::width, PanelFrame::height);
        paintScaled(panelFrame_.colours.data(), PanelFrame::width, panel, layout.panel, surface);
      }
    }
    SDL_UpdateWindowSurface(window_.get());
    if (!opened_) dropOpeningExposure();
  }

  // The window was shown and exposed as it opened, before its first picture
  // was sent: that picture covers them, so they need no second one.
  void dropOpeningExposure() {
    opened_ = true;
    SDL_PumpEvents();
    SDL_FilterEvents(
        [](void*, SDL_Event* event) {
          const bool exposure =
              event->type == SDL_WINDOWEVENT && (event->window.event == SDL_WINDOWEVENT_SHOWN ||
                                                 event->window.event == SDL_WINDOWEVENT_EXPOSED);
          return exposure ? 0 : 1;
        },
        nullptr);
  }

  // Only the cells whose look depends on the blink phase are composed,
  // painted and sent again.
  void paintBlinking(const Picture& now, SDL_Surface* surface) {
    std::vector<SDL_Rect> rects;
    {
      SurfaceLock lock(surface);
      for (const BlinkRun& run : blinkRuns(screens_)) {
        for (int column = run.first; column <= run.last; ++column) {
          composeTextCell(screens_.text, run.row, column, now.blinkOn, frame_);
        }
        const SDL_Rect cells{(run.first - 1) * Frame::cellWidth, (run.row - 1) * Frame::cellHeight,
                             (run.last - run.first + 1) * Frame::cellWidth, Frame::cellHeight};
        const SDL_Rect area = scaling_.windowRect(cells);
        if (area.w <= 0 || area.h <= 0) continue;
        paintScaled(frame_, scaling_, area, surface);
        rects.push_back(area);
      }
    }
    if (!rects.empty()) {
      SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), static_cast<int>(rects.size()));
    }
  }

  // Queues the keys an event gives, or acts on a window event.
  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        throw windowClosed();
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            throw windowClosed();
          // The window's image still holds the picture: the server only
          // needs it again.
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_RESTORED:
            resend_ = true;
            break;
          // A new size gives a new image, painted by present().
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            redraw_ = true;
            break;
          default:
            break;
        }
        break;
      case SDL_TEXTINPUT:
        queueTextKeys(event.text.text, keys_);
        break;
      case SDL_KEYDOWN:
        if (togglesFullScreen(event.key.keysym)) {
          if (!event.key.repeat) toggleFullScreen();
        } else if (const std::optional<Key> key = editingKey(event.key.keysym)) {
          keys_.push_back(*key);
        }
        break;
      default:
        break;
    }
  }

  // Alt+Enter: between the window and the whole desktop, without a mouse
  // pointer over the text there. A window manager does it when asked; without
  // one the window itself is moved over the whole display and back, as SDL
  // would only believe it had been.
  void toggleFullScreen() {
    SDL_Window* window = window_.get();
    bool full = false;
    if (ownFullScreen_) {
      SDL_SetWindowSize(window, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window, windowed_.x, windowed_.y);
      ownFullScreen_ = false;
    } else if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) {
      SDL_SetWindowFullscreen(window, 0);
    } else if (hasWindowManager(window)) {
      SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
      full = true;
    } else {
      SDL_Rect display{};
      if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &display) != 0)
        return;
      SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
      SDL_GetWindowSize(window, &windowed_.w, &windowed_.h);
      SDL_SetWindowPosition(window, display.x, display.y);
      SDL_SetWindowSize(window, display.w, display.h);
      ownFullScreen_ = full = true;
    }
    SDL_ShowCursor(full ? SDL_DISABLE : SDL_ENABLE);
    redraw_ = true;
  }

  const Screens& screens_;
  std::unique_ptr<DestroyWatch> watch_;  // outlives SDL itself
  std::unique_ptr<SdlVideo> video_;
  WindowPtr window_;
  Beeper beeper_;
  Frame frame_;
  PanelFrame panelFrame_;
  Scaling scaling_;
  std::deque<Key> keys_;
  Picture shown_;
  bool redraw_ = true;
  bool resend_ = false;
  bool opened_ = false;               // the first picture has been sent
  const void* prefaulted_ = nullptr;  // the image whose pages are all there
  // Full screen made by moving the window, and where it was before.
  bool ownFullScreen_ = false;
  SDL_Rect windowed_{};
};

// The reason no window could be opened, with SDL's own words for it.
OpenedDevice failure(const char* what) {
  return {nullptr,
          std::string("the window cannot be opened: ") + what + " (" + SDL_GetError() + ")"};
}

// No display answered: the values of DISPLAY and WAYLAND_DISPLAY that were
// tried, unless SDL_VIDEODRIVER chose another way.
OpenedDevice noDisplay(const DisplayEnvironment& environment) {
  if (std::getenv("SDL_VIDEODRIVER")) return failure("no display");
  return {nullptr, "the window cannot be opened: no display: " + environment.noDisplayReason()};
}

bool headless(const char* driver) {
  const std::string_view name = driver ? driver : "";
  return name == "offscreen" || name == "dummy";
}

}  // namespace

OpenedDevice openSdlWindow(const Screens& screens) {
  // Signals keep their usual meaning (the process ends with 128 + signal;
  // a window leaves nothing to restore) and the screen saver may still start.
  // The environment may override these.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Where no Wayland display can be found, SDL is not let look for one: that
  // only has libwayland complain about XDG_RUNTIME_DIR on standard error. It
  // takes the X display then, or without one the console's own graphics.
  const DisplayEnvironment environment = DisplayEnvironment::current();
  if (!environment.waylandPossible()) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, environment.x11.empty() ? "kmsdrm" : "x11");
  }
  auto watch = std::make_unique<DestroyWatch>();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return noDisplay(environment);
  auto video = std::make_unique<SdlVideo>();
  // Without a display SDL falls back to drawing into memory, a window nobody
  // sees; that is taken only when SDL_VIDEODRIVER asks for it.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (headless(driver) && !std::getenv("SDL_VIDEODRIVER")) return noDisplay(environment);
  // On X11 the window's image is shared memory that the server shows as it
  // is: no GL driver is loaded (a software GL costs far more CPU at start-up
  // and per frame). Where a window has no such image (Wayland), SDL keeps the
  // image in a texture of its own renderer.
  if (std::string_view(driver ? driver : "") == "x11") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }

  WindowSize first;  // scale 1 where the display's usable area is unknown
  if (SDL_Rect usable{}; SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    first = firstWindowSize(usable);
  }
  // The least size is set before the window shows, so that a window manager
  // knows it from the start and no size it chose is undone.
  WindowPtr window(SDL_CreateWindow("KELVORAN", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    first.width, first.height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN));
  if (!window) return failure("no window");
  watch->watch(window.get());
  const WindowSize least = minimumWindowSize(first);
  SDL_SetWindowMinimumSize(window.get(), least.width, least.height);
  SDL_ShowWindow(window.get());
  // Pacing comes from waiting for keys, never from the display's refresh.
  if (!SDL_GetWindowSurface(window.get())) return failure("no image for the window");
  return {std::make_unique<WindowDevice>(screens, std::move(watch), std::move(video),
                                         std::move(window)),
          ""};
}

}  // namespace kelvoran
