#include "platform/window/WindowDevice.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string_view>

#include "platform/window/Beeper.h"
#include "platform/window/Blink.h"
#include "platform/window/Frame.h"
#include "platform/window/KeyMap.h"
#include "platform/window/Viewport.h"

namespace kelvoran {

namespace {

// Shuts SDL down when the device goes; declared first so it goes last.
struct SdlVideo {
  SdlVideo() = default;
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  ~SdlVideo() { SDL_Quit(); }
};

struct WindowClose {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererClose {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureClose {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowClose>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererClose>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureClose>;

// What the window shows; it is drawn again only when this changes.
struct Picture {
  bool page = false;
  std::uint64_t revision = 0;
  bool blinkOn = true;
  int outputWidth = 0;
  int outputHeight = 0;
  friend bool operator==(const Picture&, const Picture&) = default;
};

// The streaming texture that holds one frame, scaled by nearest neighbour.
TexturePtr frameTexture(SDL_Renderer* renderer) {
  TexturePtr texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, Frame::width,
                                       Frame::maxHeight));
  if (texture) SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
  return texture;
}

ProgramEnd windowClosed() {
  return ProgramEnd{ProgramEnd::Reason::InputClosed, 0, ""};
}

// One window of 4:3 shape that shows the text screen or the graphics page and
// takes the keyboard; it reads the screens and never changes them.
class WindowDevice final : public Device {
 public:
  WindowDevice(const Screens& screens, std::unique_ptr<SdlVideo> video, WindowPtr window,
               RendererPtr renderer, TexturePtr texture)
      : screens_(screens),
        video_(std::move(video)),
        window_(std::move(window)),
        renderer_(std::move(renderer)),
        texture_(std::move(texture)) {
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
    }
  }

  void beep() override { beeper_.beep(); }

  bool interactive() const override { return true; }

  void present() override {
    // A hidden or minimised window is drawn when it shows again.
    if (!visible()) return;
    const Picture now = picture();
    if (!redraw_ && now == shown_) return;
    composeFrame(screens_, now.blinkOn, frame_);
    const SDL_Rect source{0, 0, Frame::width, frame_.height};
    SDL_UpdateTexture(texture_.get(), &source, frame_.pixels.data(),
                      Frame::width * static_cast<int>(sizeof(std::uint32_t)));
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    const SDL_Rect target = contentRect(now.outputWidth, now.outputHeight);
    SDL_RenderCopy(renderer_.get(), texture_.get(), &source, &target);
    SDL_RenderPresent(renderer_.get());
    shown_ = now;
    redraw_ = false;
  }

  void finish(const ProgramEnd& end) override {
    texture_.reset();
    renderer_.reset();
    window_.reset();
    if (!end.message.empty()) std::fprintf(stderr, "%s\n", end.message.c_str());
  }

 private:
  bool visible() const {
    return !(SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
  }

  Picture picture() const {
    Picture p;
    p.page = screens_.pageShown();
    p.revision = p.page ? screens_.page.revision() : screens_.text.revision();
    p.blinkOn = !somethingBlinks(screens_) || blinkOn(SDL_GetTicks64());
    SDL_GetRendererOutputSize(renderer_.get(), &p.outputWidth, &p.outputHeight);
    return p;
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
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            redraw_ = true;
            break;
          default:
            break;
        }
        break;
      case SDL_RENDER_DEVICE_RESET:
        texture_ = frameTexture(renderer_.get());
        redraw_ = true;
        break;
      case SDL_RENDER_TARGETS_RESET:
        redraw_ = true;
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
  // pointer over the text there.
  void toggleFullScreen() {
    const bool full = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
    redraw_ = true;
  }

  const Screens& screens_;
  std::unique_ptr<SdlVideo> video_;
  WindowPtr window_;
  RendererPtr renderer_;
  TexturePtr texture_;
  Beeper beeper_;
  Frame frame_;
  std::deque<Key> keys_;
  Picture shown_;
  bool redraw_ = true;
};

// The reason no window could be opened, with SDL's own words for it.
OpenedDevice failure(const char* what) {
  return {nullptr,
          std::string("the window cannot be opened: ") + what + " (" + SDL_GetError() + ")"};
}

bool headless(const char* driver) {
  const std::string_view name = driver ? driver : "";
  return name == "offscreen" || name == "dummy";
}

}  // namespace

OpenedDevice openWindowDevice(const Screens& screens) {
  // Signals keep their usual meaning (the process ends with 128 + signal;
  // a window leaves nothing to restore), the screen saver may still start,
  // scaling never smooths a pixel, and the window's own image is not drawn
  // through GL. The environment may override these.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return failure("no display");
  auto video = std::make_unique<SdlVideo>();
  // Without a display SDL falls back to drawing into memory, a window nobody
  // sees; that is taken only when SDL_VIDEODRIVER asks for it.
  if (headless(SDL_GetCurrentVideoDriver()) && !std::getenv("SDL_VIDEODRIVER")) {
    SDL_SetError("neither an X display (DISPLAY) nor a Wayland display (WAYLAND_DISPLAY) answers");
    return failure("no display");
  }

  const int scale = initialScale(0);
  WindowPtr window(SDL_CreateWindow("KELVORAN", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    areaWidth * scale, areaHeight * scale, SDL_WINDOW_RESIZABLE));
  if (!window) return failure("no window");
  // The software renderer draws straight into the window's shared-memory
  // image: it loads no GL driver (a software GL costs far more CPU at start-up
  // and per frame) and a frame is drawn only when something changed. Where the
  // window has no such image (Wayland), the accelerated renderer takes over.
  // Pacing comes from waiting for keys, never from the display's refresh.
  RendererPtr renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
  if (!renderer) return failure("no renderer");
  TexturePtr texture = frameTexture(renderer.get());
  if (!texture) return failure("no texture");
  return {std::make_unique<WindowDevice>(screens, std::move(video), std::move(window),
                                         std::move(renderer), std::move(texture)),
          ""};
}

}  // namespace kelvoran
