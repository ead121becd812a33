// The window device end to end under Xvfb: SDL events pushed into the real
// X11 window, the window's pixels read back from the X server after
// presenting, the beep written by SDL's disk audio driver; and the program
// itself, which opens its window through the window module.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/frame/Frame.h"
#include "platform/window/Scaling.h"
#include "platform/window/SdlWindow.h"
#include "platform/window/Viewport.h"
#include "platform/window/WindowManager.h"
#include "screen/Font.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/XServer.h"

// Last: Xlib's macros (None, Bool, Status, ...) would spoil the headers above.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace kelvoran::testing {
namespace {

SDL_Event textInput(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}

SDL_Event keyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.repeat = repeat;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  e.key.keysym.mod = mod;
  return e;
}

// The two ways a window is closed: the application asked to quit, and the
// window's own close event.
std::vector<SDL_Event> closings(SDL_Window* window) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = SDL_GetWindowID(window);
  return {quit, close};
}

void push(const std::vector<SDL_Event>& events) {
  for (SDL_Event e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// The pixels of the window as 0xRRGGBB, read back after a present.
struct Shot {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
  std::uint32_t at(int x, int y) const { return argb[y * width + x] & 0xFFFFFF; }
};

std::uint32_t rgb(int colour) {
  const Rgb& c = standardPalette[colour];
  return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
}

// The window device opened in this process on an Xvfb screen of its own,
// without a window manager.
template <int ScreenWidth, int ScreenHeight>
class WindowOnScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Every window of the tests fits on its screen whole, as reading a window
    // back needs.
    if (XServer::installed()) {
      server_ =
          new XServer(std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight) + "x24");
    }
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    if (!server_) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", server_->display().c_str(), 1);
    opened_ = openSdlWindow(screens_);
    ASSERT_TRUE(opened_.device) << opened_.error << " on " << server_->display();
    for (Uint32 id = 1; id < 1000 && !window_; ++id) window_ = SDL_GetWindowFromID(id);
    ASSERT_NE(window_, nullptr);
  }

  Device& device() { return *opened_.device; }

  // The keys that waitKey returns for the events, up to a closing '~'.
  std::vector<Key> keysFor(std::vector<SDL_Event> events) {
    events.push_back(textInput("~"));
    push(events);
    std::vector<Key> keys;
    for (Key key = device().waitKey(); key != Key::character('~'); key = device().waitKey()) {
      keys.push_back(key);
    }
    return keys;
  }

  // What the X server shows in the window (a 24-bit TrueColor display keeps
  // a pixel as 0xRRGGBB in 32 bits).
  SDL_SysWMinfo wmInfo() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    EXPECT_TRUE(SDL_GetWindowWMInfo(window_, &info)) << SDL_GetError();
    return info;
  }

  Shot shot() {
    Shot s;
    Display* display = xDisplay();
    const ::Window window = xWindow();
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
      ADD_FAILURE() << "the window has no attributes";
      return s;
    }
    XImage* image =
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) {
      ADD_FAILURE() << "the server gave no image of the window";
      return s;
    }
    EXPECT_EQ(image->bits_per_pixel, 32);
    s.width = attributes.width;
    s.height = attributes.height;
    s.argb.resize(static_cast<std::size_t>(s.width) * s.height);
    for (int y = 0; y < s.height; ++y) {
      std::memcpy(&s.argb[static_cast<std::size_t>(y) * s.width],
                  image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line,
                  static_cast<std::size_t>(s.width) * 4);
    }
    XDestroyImage(image);
    return s;
  }

  Shot presented() {
    device().present();
    return shot();
  }

  Display* xDisplay() { return wmInfo().info.x11.display; }
  ::Window xWindow() { return wmInfo().info.x11.window; }

  // The window's place and size on the screen as the X server has them.
  SDL_Rect onScreen() {
    XWindowAttributes attributes{};
    XGetWindowAttributes(xDisplay(), xWindow(), &attributes);
    int x = 0, y = 0;
    ::Window child = 0;
    XTranslateCoordinates(xDisplay(), xWindow(), DefaultRootWindow(xDisplay()), 0, 0, &x, &y,
                          &child);
    return SDL_Rect{x, y, attributes.width, attributes.height};
  }

  // Fills the page with a pattern of colours, one per pixel.
  template <typename ColourAt>
  void paintStripes(ColourAt colourAt) {
    GraphicsPage& page = screens_.page;
    page.open();
    for (int y = 0; y < GraphicsPage::height; ++y) {
      for (int x = 0; x < GraphicsPage::width; ++x) {
        page.setColor(colourAt(x, y));
        page.plot(x, y);
      }
    }
  }

  // How many window pixels of the page, shown from (left, top) at a whole
  // scale, differ from the pattern; the first few are reported.
  template <typename ColourAt>
  static int wrongPixels(const Shot& s, int left, int top, int scale, ColourAt colourAt) {
    int wrong = 0;
    for (int y = 0; y < GraphicsPage::height * scale; ++y) {
      for (int x = 0; x < GraphicsPage::width * scale; ++x) {
        const std::uint32_t want = rgb(colourAt(x / scale, y / scale));
        if (s.at(left + x, top + y) != want && ++wrong <= 5) {
          ADD_FAILURE() << "pixel " << left + x << "," << top + y << " is " << std::hex
                        << s.at(left + x, top + y) << " not " << want;
        }
      }
    }
    return wrong;
  }

  // The window pixel at the middle of a text-screen dot: 2 pixels wide and
  // 2.4 high at scale 2 (400 scanlines shown on 960 rows), the screen in the
  // middle of the window's width.
  static std::uint32_t textDot(const Shot& s, int dotX, int dotY) {
    return s.at(textLeft(s) + dotX * 2 + 1, static_cast<int>((dotY + 0.5) * 2.4));
  }
  static int textLeft(const Shot& s) { return (s.width - 1280) / 2; }

  // Presents and reads the window every 30 ms for a second (more than three
  // blink phases); each look is classified by the caller.
  template <typename Look>
  void watchBlinking(Look look) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
    while (std::chrono::steady_clock::now() < end) {
      look(presented());
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
  }

  static inline XServer* server_ = nullptr;
  Screens screens_;
  OpenedDevice opened_;
  SDL_Window* window_ = nullptr;
};

// A screen of 1920 by 1200: the window opens with room for the page and the
// side panel at scale 2.
class WindowDeviceTest : public WindowOnScreen<1920, 1200> {};
// A screen of 1024 by 768: the same at scale 1.
class SmallScreenWindowTest : public WindowOnScreen<1024, 768> {};

TEST_F(WindowDeviceTest, TakesEachKeyFromOneEventOnly) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<Key> keys;
  };
  const Key other{KeyCode::Other};
  const std::vector<Case> cases = {
      {"one text event with several characters",
       {textInput("a\xCE\xA9\xE2\x82\xAC")},  // a, Ω (234), € (not in code page 437)
       {Key::character('a'), Key::character(234), other}},
      {"a letter comes from its text, not its press",
       {keyDown(SDLK_a), textInput("a"), keyDown(SDLK_LSHIFT), keyDown(SDLK_a, KMOD_LSHIFT),
        textInput("A")},
       {Key::character('a'), Key::character('A')}},
      {"Enter, Tab and Backspace from their presses; control text is dropped",
       {keyDown(SDLK_RETURN), textInput("\r"), keyDown(SDLK_TAB), textInput("\t"),
        keyDown(SDLK_BACKSPACE), textInput("\b"), keyDown(SDLK_KP_ENTER)},
       {Key{KeyCode::Enter}, Key{KeyCode::Tab}, Key{KeyCode::Backspace}, Key{KeyCode::Enter}}},
      {"editing keys",
       {keyDown(SDLK_INSERT), keyDown(SDLK_DELETE), keyDown(SDLK_LEFT), keyDown(SDLK_RIGHT),
        keyDown(SDLK_HOME), keyDown(SDLK_END), keyDown(SDLK_ESCAPE)},
       {Key{KeyCode::Insert}, Key{KeyCode::Delete}, Key{KeyCode::Left}, Key{KeyCode::Right},
        Key{KeyCode::Home}, Key{KeyCode::End}, Key{KeyCode::Escape}}},
      {"Ctrl with Left, Right and End",
       {keyDown(SDLK_LEFT, KMOD_LCTRL), keyDown(SDLK_RIGHT, KMOD_RCTRL),
        keyDown(SDLK_END, KMOD_LCTRL)},
       {Key{KeyCode::CtrlLeft}, Key{KeyCode::CtrlRight}, Key{KeyCode::CtrlEnd}}},
      {"Ctrl+C, Ctrl+Break and Pause break; other Ctrl letters do nothing",
       {keyDown(SDLK_c, KMOD_LCTRL), keyDown(SDLK_PAUSE, KMOD_LCTRL), keyDown(SDLK_PAUSE),
        keyDown(SDLK_x, KMOD_LCTRL)},
       {Key{KeyCode::Break}, Key{KeyCode::Break}, Key{KeyCode::Break}}},
      {"function keys, and the keys that only beep",
       {keyDown(SDLK_F1), keyDown(SDLK_F12), keyDown(SDLK_UP), keyDown(SDLK_DOWN),
        keyDown(SDLK_PAGEUP), keyDown(SDLK_PAGEDOWN)},
       {Key{KeyCode::Function}, Key{KeyCode::Function}, other, other, other, other}},
      {"the keypad edits without Num Lock and types with it",
       {keyDown(SDLK_KP_4), keyDown(SDLK_KP_1, KMOD_LCTRL), keyDown(SDLK_KP_4, KMOD_NUM),
        textInput("4")},
       {Key{KeyCode::Left}, Key{KeyCode::CtrlEnd}, Key::character('4')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(keysFor(c.events), c.keys);
  }
}

// Without a window manager the window itself covers the display and comes
// back, and the picture follows the window's size wherever the window is.
TEST_F(SmallScreenWindowTest, AltEnterCoversTheScreenAndComesBackWithoutAWindowManager) {
  const auto colourAt = [](int x, int y) { return (x * 7 + y * 3) % 16; };
  paintStripes(colourAt);
  const SDL_Rect windowed{32, 144, 960, 480};
  const SDL_Rect full{0, 0, 1024, 768};
  const auto pictureAt = [&](const SDL_Rect& where, int left, int top) {
    SCOPED_TRACE("window " + std::to_string(where.w) + "x" + std::to_string(where.h));
    const SDL_Rect now = onScreen();
    EXPECT_EQ(now.x, where.x);
    EXPECT_EQ(now.y, where.y);
    ASSERT_EQ(now.w, where.w);
    ASSERT_EQ(now.h, where.h);
    const Shot s = presented();
    ASSERT_EQ(s.width, where.w);
    EXPECT_EQ(wrongPixels(s, left, top, 1, colourAt), 0);
    if (left > 0) {
      EXPECT_EQ(s.at(left - 1, top), 0u);
      EXPECT_EQ(s.at(left + 640, top + 479), 0u);
    }
  };
  pictureAt(windowed, 160, 0);
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_TRUE(keysFor({keyDown(SDLK_RETURN, KMOD_LALT)}).empty()) << "Alt+Enter is no Enter";
    pictureAt(full, 192, 144);
    // A held Alt+Enter repeats without toggling again.
    EXPECT_TRUE(keysFor({keyDown(SDLK_RETURN, KMOD_LALT, 1)}).empty());
    pictureAt(full, 192, 144);
    EXPECT_TRUE(keysFor({keyDown(SDLK_KP_ENTER, KMOD_RALT)}).empty());
    pictureAt(windowed, 160, 0);
  }
}

// A window manager is known by the window it names on the root window, which
// names itself; a name left behind by one that has ended is no manager.
TEST_F(WindowDeviceTest, KnowsAWindowManagerByTheWindowItNames) {
  Display* display = xDisplay();
  const ::Window root = DefaultRootWindow(display);
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const auto name = [&](::Window on, ::Window named) {
    XChangeProperty(display, on, check, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&named), 1);
    XSync(display, False);
  };
  EXPECT_FALSE(hasWindowManager(window_)) << "a bare server";
  const ::Window manager = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  name(root, manager);
  EXPECT_FALSE(hasWindowManager(window_)) << "named, but not naming itself";
  name(manager, manager);
  EXPECT_TRUE(hasWindowManager(window_));
  XDestroyWindow(display, manager);
  XSync(display, False);
  EXPECT_FALSE(hasWindowManager(window_)) << "gone, its name left behind";
  XDeleteProperty(display, root, check);
  XSync(display, False);
}

TEST_F(SmallScreenWindowTest, OpensWithRoomForThePanelAndKeepsThePageAtScaleOneAsItsLeastSize) {
  EXPECT_EQ(onScreen().w, 960);
  EXPECT_EQ(onScreen().h, 480);
  // What a window manager is told, and what the window does without one.
  XSizeHints hints{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(xDisplay(), xWindow(), &hints, &supplied));
  ASSERT_TRUE(hints.flags & PMinSize);
  EXPECT_EQ(hints.min_width, 640);
  EXPECT_EQ(hints.min_height, 480);
  SDL_SetWindowSize(window_, 200, 150);
  SDL_PumpEvents();
  EXPECT_EQ(onScreen().w, 640);
  EXPECT_EQ(onScreen().h, 480);
}

TEST_F(WindowDeviceTest, ClosingTheWindowEndsTheProgram) {
  for (const SDL_Event& event : closings(window_)) {
    push({textInput("x"), event, textInput("y")});
    EXPECT_EQ(device().waitKey(), Key::character('x'));
    try {
      device().waitKey();
      ADD_FAILURE() << "waitKey returned after the window was closed";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.reason, ProgramEnd::Reason::InputClosed);
      EXPECT_EQ(end.status, 0);
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
}

// Between keys (while a value file is read, say) the program can ask whether
// the window was closed; the keys typed meanwhile stay queued.
TEST_F(WindowDeviceTest, ClosingIsSeenWithoutWaitingForAKey) {
  push({textInput("x")});
  EXPECT_NO_THROW(device().checkEnding());
  EXPECT_EQ(device().waitKey(), Key::character('x'));
  for (const SDL_Event& event : closings(window_)) {
    push({textInput("y"), event});
    try {
      device().checkEnding();
      ADD_FAILURE() << "the closed window went unseen";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.reason, ProgramEnd::Reason::InputClosed);
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
}

TEST_F(WindowDeviceTest, ShowsThePagePixelForPixelAtTheLargestWholeScale) {
  // 1920 by 1200 fits the page twice, not three times; without a panel the
  // page stands in the middle of the room the window has for both.
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  ASSERT_EQ(width, 1920);
  ASSERT_EQ(height, 960);

  // Diagonal stripes change colour at every pixel, through all 16 colours.
  const auto colourAt = [](int x, int y) { return (x * 7 + y * 3) % 16; };
  paintStripes(colourAt);
  const Shot s = presented();
  ASSERT_EQ(s.width, 1920);
  ASSERT_EQ(s.height, 960);
  EXPECT_EQ(wrongPixels(s, 320, 0, 2, colourAt), 0);
  EXPECT_EQ(s.at(319, 480), 0u);
  EXPECT_EQ(s.at(1600, 480), 0u);
}

TEST_F(WindowDeviceTest, ShowsTextCellsAsGlyphsInThePaletteColours) {
  TextScreen& text = screens_.text;
  text.setColors(14, 9);  // yellow on blue: a background of 9 shows as 1
  text.moveCursor(5, 10);
  text.printText("A\xEA", false);  // A and Ω
  const Shot s = presented();
  for (int column : {10, 11}) {
    const Glyph& shape = glyph(text.cell(5, column).ch);
    const int left = (column - 1) * 8;
    const int top = 4 * 16;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool dot = shape[y] & (0x80 >> x);
        EXPECT_EQ(textDot(s, left + x, top + y), rgb(dot ? 14 : 1))
            << "column " << column << " dot " << x << "," << y;
      }
    }
    // Scaling mixes no colours: every pixel of the cell is one of the two
    // (rows from 2.4 x its top dot, rounded up, to 2.4 x its bottom edge).
    for (int y = (top * 12 + 4) / 5; y < (top + 16) * 12 / 5; ++y) {
      for (int x = textLeft(s) + left * 2; x < textLeft(s) + (left + 8) * 2; ++x) {
        const std::uint32_t p = s.at(x, y);
        ASSERT_TRUE(p == rgb(14) || p == rgb(1)) << x << "," << y << " " << std::hex << p;
      }
    }
  }
}

TEST_F(WindowDeviceTest, BlinksForegroundsAndTheInputCursor) {
  TextScreen& text = screens_.text;
  text.setColors(15 + 16, 1);  // blinking bright white on blue
  text.moveCursor(3, 1);
  text.printText("H", false);
  text.setColors(15, 1);
  text.printText("H", false);
  const Glyph& shape = glyph('H');
  const auto glyphShown = [&](const Shot& s, int column) {
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool dot = shape[y] & (0x80 >> x);
        if (textDot(s, (column - 1) * 8 + x, 2 * 16 + y) != rgb(dot ? 15 : 1)) return false;
      }
    }
    return true;
  };
  int on = 0, off = 0;
  watchBlinking([&](const Shot& s) {
    EXPECT_TRUE(glyphShown(s, 2)) << "the steady cell blinked";
    ++(glyphShown(s, 1) ? on : off);
  });
  EXPECT_GT(on, 0);
  EXPECT_GT(off, 0);

  // The cursor: the bottom 2 scanlines in overwrite mode, the lower half in
  // insert mode, in the cell's foreground colour, blinking.
  text.setColors(14, 1);
  text.moveCursor(10, 20);
  text.printText(" ", false);
  text.moveCursor(10, 20);
  for (bool insert : {false, true}) {
    SCOPED_TRACE(insert ? "insert mode" : "overwrite mode");
    text.showInputCursor(insert);
    const int cursorTop = insert ? 8 : 14;
    int shown = 0, hidden = 0;
    watchBlinking([&](const Shot& s) {
      int lit = 0;
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
          const std::uint32_t p = textDot(s, 19 * 8 + x, 9 * 16 + y);
          const bool cursorDot = y >= cursorTop;
          EXPECT_TRUE(p == rgb(1) || (cursorDot && p == rgb(14))) << x << "," << y;
          lit += p == rgb(14);
        }
      }
      EXPECT_TRUE(lit == 0 || lit == (16 - cursorTop) * 8) << lit;
      ++(lit ? shown : hidden);
    });
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0);
  }
  text.hideInputCursor();
  watchBlinking([&](const Shot& s) {
    for (int y = 0; y < 16; ++y) EXPECT_EQ(textDot(s, 19 * 8, 9 * 16 + y), rgb(1)) << y;
  });
}

TEST_F(WindowDeviceTest, LetterboxesAResizedWindow) {
  TextScreen& text = screens_.text;
  text.setColors(7, 1);
  text.clearScreen();  // rows 1-24 blue
  struct Case {
    int width, height;
    SDL_Rect content;
  };
  for (const Case& c : {Case{1500, 1000, {110, 20, 1280, 960}}, Case{700, 900, {30, 210, 640, 480}},
                        Case{1000, 480, {180, 0, 640, 480}}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    SDL_SetWindowSize(window_, c.width, c.height);
    SDL_PumpEvents();
    push({textInput("~")});
    device().waitKey();  // takes the resize events
    const Shot s = presented();
    ASSERT_EQ(s.width, c.width);
    ASSERT_EQ(s.height, c.height);
    const SDL_Rect& r = c.content;
    const int middle = r.y + r.h / 3;
    EXPECT_EQ(s.at(r.x, r.y), rgb(1));
    EXPECT_EQ(s.at(r.x + r.w - 1, middle), rgb(1));
    if (r.x > 0) {
      EXPECT_EQ(s.at(r.x - 1, middle), 0u);
    }
    if (r.x + r.w < s.width) {
      EXPECT_EQ(s.at(r.x + r.w, middle), 0u);
    }
    if (r.y > 0) {
      EXPECT_EQ(s.at(r.x + r.w / 2, r.y - 1), 0u);
    }
  }
}

// A wide window shows the side panel in the page's font and colours beside
// the page, which keeps its whole scale; a panel that fits at no whole scale
// is left out.
TEST_F(WindowDeviceTest, ShowsTheSidePanelBesideThePageWhereItFitsWhole) {
  const auto colourAt = [](int x, int y) { return (x * 7 + y * 3) % 16; };
  SidePanel& side = screens_.side;
  // The result comes after the form's text screen, in the same window.
  const auto showResult = [&] {
    screens_.showTextScreen();
    screens_.text.setColors(7, 1);
    screens_.text.clearScreen();
    device().present();
    paintStripes(colourAt);
    side.print(1, 1, "DESIGN CHECK", 14, 1);
    side.print(15, 5, "Vth \xEA", 10);
    side.print(30, 39, "#\xDB", 15, 4);
  };
  const auto panelColourAt = [&](int x, int y) {
    const Cell& cell = side.cell(y / 16 + 1, x / 8 + 1);
    return (glyph(cell.ch)[y % 16] & (0x80 >> (x % 8))) ? cell.fg : cell.bg;
  };
  struct Case {
    int width, height;
    SDL_Rect page;
    SDL_Rect panel;  // empty: none
  };
  for (const Case& c : {Case{1920, 1200, {0, 120, 1280, 960}, {1280, 120, 640, 960}},
                        Case{1600, 960, {0, 0, 1280, 960}, {1280, 0, 320, 480}},
                        Case{1000, 480, {20, 0, 640, 480}, {660, 0, 320, 480}},
                        Case{1500, 1000, {110, 20, 1280, 960}, {0, 0, 0, 0}}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // Read back whole, the window must lie on the screen whole.
    SDL_SetWindowPosition(window_, 0, 0);
    SDL_SetWindowSize(window_, c.width, c.height);
    SDL_PumpEvents();
    push({textInput("~")});
    device().waitKey();  // takes the resize events
    showResult();
    const Shot s = presented();
    ASSERT_EQ(s.width, c.width);
    ASSERT_EQ(s.height, c.height);
    const int scale = c.page.w / 640;
    EXPECT_EQ(wrongPixels(s, c.page.x, c.page.y, scale, colourAt), 0);
    if (c.panel.w == 0) {
      for (int x = c.page.x + c.page.w; x < c.width; x += 7) EXPECT_EQ(s.at(x, 200), 0u) << x;
      continue;
    }
    const int panelScale = c.panel.w / 320;
    ASSERT_EQ(c.panel.h, 480 * panelScale);
    int wrong = 0;
    for (int y = 0; y < c.panel.h; ++y) {
      for (int x = 0; x < c.panel.w; ++x) {
        const std::uint32_t want = rgb(panelColourAt(x / panelScale, y / panelScale));
        if (s.at(c.panel.x + x, c.panel.y + y) != want && ++wrong <= 5) {
          ADD_FAILURE() << "panel pixel " << x << "," << y << " is " << std::hex
                        << s.at(c.panel.x + x, c.panel.y + y) << " not " << want;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    for (int y = c.panel.y + c.panel.h; y < c.page.y + c.page.h; y += 5) {
      EXPECT_EQ(s.at(c.panel.x + 10, y), 0u) << "below the panel, row " << y;
    }
  }
  // An empty panel is not shown: the page is centred again, and nothing of
  // the panel stays where it was.
  SDL_SetWindowSize(window_, 1920, 1200);
  SDL_PumpEvents();
  push({textInput("~")});
  device().waitKey();
  EXPECT_EQ(presented().at(1910, 1060), rgb(15));  // the full block in the last cell
  side.clear();
  const Shot s = presented();
  EXPECT_EQ(s.at(1910, 1060), 0u);
  EXPECT_EQ(wrongPixels(s, 320, 120, 2, colourAt), 0);
  EXPECT_EQ(s.at(1700, 500), 0u);
}

TEST_F(WindowDeviceTest, BeepsAQuarterSecondOf800Hz) {
  bool disk = false;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
    disk |= SDL_GetAudioDriver(i) == std::string("disk");
  if (!disk) GTEST_SKIP() << "SDL has no disk audio driver";
  const TemporaryFolder folder{"kelvoran-beep"};
  const std::filesystem::path file = folder.path / "beep.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  device().beep();
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  opened_.device.reset();  // closes the audio device, flushing the file
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");

  std::ifstream in(file, std::ios::binary);
  std::vector<std::int16_t> samples;
  for (std::int16_t v; in.read(reinterpret_cast<char*>(&v), sizeof v);) samples.push_back(v);
  std::size_t first = 0;
  while (first < samples.size() && samples[first] == 0) ++first;
  std::size_t last = samples.size();
  while (last > first && samples[last - 1] == 0) --last;
  ASSERT_LT(first, last) << "no tone among " << samples.size() << " samples";
  int changes = 0;
  for (std::size_t i = first + 1; i < last; ++i)
    changes += (samples[i] > 0) != (samples[i - 1] > 0);
  const double seconds = static_cast<double>(last - first) / 22050;
  EXPECT_NEAR(seconds, 0.25, 0.002);
  EXPECT_NEAR(changes / 2.0 / seconds, 800, 10);
}

TEST_F(WindowDeviceTest, BeepsSilentlyWithoutAnAudioDevice) {
  setenv("SDL_AUDIODRIVER", "none-such", 1);
  device().beep();
  device().beep();
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(keysFor({textInput("k")}), std::vector<Key>{Key::character('k')});
}

// What a call writes on this process's standard error.
template <typename Call>
std::string standardErrorOf(Call call) {
  char name[] = "/tmp/kelvoran-stderr-XXXXXX";
  const int file = mkstemp(name);
  if (file < 0) return "(no file for standard error)";
  unlink(name);
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  dup2(file, STDERR_FILENO);
  call();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::string text;
  char buffer[4096];
  for (ssize_t n = pread(file, buffer, sizeof buffer, 0); n > 0;
       n = pread(file, buffer, sizeof buffer, static_cast<off_t>(text.size()))) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(file);
  return text;
}

TEST_F(WindowDeviceTest, BeepsWithoutAWordFromALSAWhenThereIsNoSoundCard) {
  // ALSA itself, on a card that no machine has.
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "hw:CARD=kelvoranNoSuchCard", 1);
  const std::string errors = standardErrorOf([&] {
    device().beep();
    device().beep();
  });
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("AUDIODEV");
  EXPECT_EQ(errors, "");
  EXPECT_EQ(keysFor({textInput("k")}), std::vector<Key>{Key::character('k')});
}

// The program on the suite's display with KELVORAN_DISPLAY=window, its
// standard error in a file.
class WindowProgram {
 public:
  // `environment` holds NAME=VALUE to set and NAME alone to unset.
  explicit WindowProgram(const std::filesystem::path& program,
                         const std::vector<std::string>& environment = {})
      : errors_(folder_.path / "stderr") {
    pid_ = fork();
    if (pid_ == 0) {
      if (!freopen("/dev/null", "r", stdin) || !freopen("/dev/null", "w", stdout) ||
          !freopen(errors_.c_str(), "w", stderr)) {
        _exit(127);
      }
      setenv("KELVORAN_DISPLAY", "window", 1);
      for (const std::string& setting : environment) {
        const std::size_t equals = setting.find('=');
        if (equals == std::string::npos) {
          unsetenv(setting.c_str());
        } else {
          setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
        }
      }
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~WindowProgram() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  pid_t pid() const { return pid_; }

  // The exit status, or -1 when the program is still running after 10 s.
  int waitExit() {
    for (int i = 0; i < 1000; ++i) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }

  std::string errors() const {
    std::ifstream in(errors_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  TemporaryFolder folder_{"kelvoran-window"};
  std::filesystem::path errors_;
  pid_t pid_ = -1;
};

// Asks a window to close as a window manager does when its close button is
// pressed.
void closeWindow(Display* display, ::Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

TEST_F(WindowDeviceTest, TheProgramOpensItsWindowThroughTheModuleAndEndsWhenItIsClosed) {
  Display* display = XOpenDisplay(server_->display().c_str());
  ASSERT_NE(display, nullptr);
  WindowProgram program(KELVORAN_BINARY);
  const ::Window window = windowOfProcess(display, program.pid(), 10000);
  EXPECT_NE(window, 0u) << program.errors();
  if (window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    EXPECT_EQ(attributes.width, 1920);
    EXPECT_EQ(attributes.height, 960);
    closeWindow(display, window);
  }
  // The window's end, thrown in the module, is caught by the program.
  EXPECT_EQ(program.waitExit(), 0);
  EXPECT_EQ(program.errors(), "");
  XCloseDisplay(display);
}

// Another client may destroy the window: SDL's requests about it fail then,
// and the device ends the program as closing it does, with not a word on
// standard error, also where it only looks between keys; SDL's own
// destruction of the window, as the device goes, fails as quietly.
TEST_F(WindowDeviceTest, AWindowDestroyedByAnotherClientIsAnEndingWithoutAWord) {
  Display* other = XOpenDisplay(server_->display().c_str());
  ASSERT_NE(other, nullptr);
  const ::Window window = xWindow();
  const std::string errors = standardErrorOf([&] {
    device().present();
    XDestroyWindow(other, window);
    XSync(other, False);
    bool ended = false;
    for (int i = 0; i < 200 && !ended; ++i) {
      try {
        device().present();
        device().checkEnding();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      } catch (const ProgramEnd& end) {
        ended = true;
        EXPECT_EQ(end.reason, ProgramEnd::Reason::InputClosed);
        EXPECT_EQ(end.status, 0);
      }
    }
    EXPECT_TRUE(ended) << "the destroyed window went unseen";
    opened_.device.reset();
  });
  EXPECT_EQ(errors, "");
  XCloseDisplay(other);
}

// Whether the window's pixels show a text from a cell of the frame (400 dot
// rows for the text screen, 480 for the page), each character other than a
// blank as its glyph in two colours, laid out with the side panel or
// without.
bool windowShowsText(Display* display, ::Window window, int frameHeight, int row, int column,
                     std::string_view text) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  XImage* image =
      XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) return false;
  const auto cellShows = [&](const Scaling& scaling, int left, int top, std::uint8_t code) {
    const SDL_Rect shown = scaling.windowRect(SDL_Rect{left, top, 8, 16});
    const Glyph& shape = glyph(code);
    std::optional<std::uint32_t> ink, paper;
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
      for (int x = shown.x; x < shown.x + shown.w; ++x) {
        const std::uint32_t pixel = XGetPixel(image, x, y) & 0xFFFFFF;
        const bool dot =
            shape[scaling.frameRow(y) - top] & (0x80 >> (scaling.frameColumn(x) - left));
        std::optional<std::uint32_t>& colour = dot ? ink : paper;
        if (!colour) colour = pixel;
        if (*colour != pixel) return false;
      }
    }
    return ink && paper && *ink != *paper;
  };
  bool shown = false;
  for (const bool withPanel : {false, true}) {
    const WindowLayout layout = layoutWindow(attributes.width, attributes.height, withPanel);
    const Scaling scaling(layout.page, Frame::width, frameHeight);
    bool all = true;
    for (std::size_t i = 0; i < text.size() && all; ++i) {
      if (text[i] == ' ') continue;
      all = cellShows(scaling, (column - 1 + static_cast<int>(i)) * 8, (row - 1) * 16,
                      static_cast<std::uint8_t>(text[i]));
    }
    shown = shown || all;
  }
  XDestroyImage(image);
  return shown;
}

// The program's window destroyed by `xdotool windowclose` while the program
// waits for a key, at a screen where nothing moves and at a prompt whose
// cursor blinks: status 0 and nothing on standard error, as after closing it.
TEST_F(WindowDeviceTest, TheProgramEndsAsOnAClosingWhenAnotherClientDestroysItsWindow) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "xdotool is not installed";
  }
  Display* display = XOpenDisplay(server_->display().c_str());
  ASSERT_NE(display, nullptr);
  // Each case's keys, and a text that shows once they are taken (the
  // design's values read), so that the window goes at the screen it names.
  struct Case {
    const char* what;
    const char* keys;
    int frameHeight;
    int row, column;
    const char* shown;
  };
  for (const Case& c :
       {Case{"at the title screen", "", 400, 25, 29, "Press <ENTER> to continue."},
        Case{"at the form", "\r1\r10", 400, 8, 51, "10"},
        Case{"at the result page", "\r1\r1000\r10\r15\r2\r5\r", 480, 1, 21, "YOLT - INVERTING"}}) {
    SCOPED_TRACE(c.what);
    WindowProgram program(KELVORAN_BINARY);
    const ::Window window = windowOfProcess(display, program.pid(), 10000);
    ASSERT_NE(window, 0u) << program.errors();
    typeKeys(display, window, c.keys);
    bool shown = false;
    for (int i = 0; i < 500 && !(shown = windowShowsText(display, window, c.frameHeight, c.row,
                                                         c.column, c.shown));
         ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(shown) << "the window never showed \"" << c.shown << "\"";
    const std::string close = "xdotool windowclose " + std::to_string(window);
    EXPECT_EQ(std::system(close.c_str()), 0);
    EXPECT_EQ(program.waitExit(), 0);
    EXPECT_EQ(program.errors(), "");
  }
  XCloseDisplay(display);
}

// Whether the window pixels of a cell drawn at a whole scale from (left, top)
// show the glyph of a character in two colours.
bool showsGlyph(Display* display, ::Window window, int left, int top, int scale,
                std::uint8_t code) {
  XImage* image = XGetImage(display, window, left, top, 8 * scale, 16 * scale, AllPlanes, ZPixmap);
  if (!image) return false;
  const Glyph& shape = glyph(code);
  std::uint32_t ink = 0, paper = 0;
  bool inkSeen = false, paperSeen = false, shown = true;
  for (int y = 0; y < 16 * scale && shown; ++y) {
    for (int x = 0; x < 8 * scale && shown; ++x) {
      const std::uint32_t pixel = XGetPixel(image, x, y) & 0xFFFFFF;
      const bool dot = shape[y / scale] & (0x80 >> (x / scale));
      std::uint32_t& colour = dot ? ink : paper;
      bool& seen = dot ? inkSeen : paperSeen;
      if (!seen) {
        colour = pixel;
        seen = true;
      }
      shown = pixel == colour;
    }
  }
  XDestroyImage(image);
  return shown && inkSeen && paperSeen && ink != paper;
}

// The real program on screens of three shapes: its window opens with room
// for the design check, which shows beside the result without a resize.
TEST(WindowProgramOnScreens, ShowsTheDesignCheckBesideItsResultWithoutAResize) {
  if (!XServer::installed()) GTEST_SKIP() << "Xvfb is not installed";
  struct Case {
    const char* screen;
    int width, height, scale;
  };
  for (const Case& c : {Case{"1024x768x24", 960, 480, 1}, Case{"1920x1080x24", 1920, 960, 2},
                        Case{"2560x1080x24", 1920, 960, 2}}) {
    SCOPED_TRACE(c.screen);
    const XServer server(c.screen);
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    Display* display = XOpenDisplay(server.display().c_str());
    ASSERT_NE(display, nullptr);
    WindowProgram program(KELVORAN_BINARY, {"DISPLAY=" + server.display(), "WAYLAND_DISPLAY"});
    const ::Window window = windowOfProcess(display, program.pid(), 10000);
    if (window) {
      XWindowAttributes attributes{};
      XGetWindowAttributes(display, window, &attributes);
      EXPECT_EQ(attributes.width, c.width);
      EXPECT_EQ(attributes.height, c.height);
      typeKeys(display, window, "\r1\r1000\r10\r15\r2\r5\r");
      // The panel's title row right of the page: a double line, then the
      // title from column 15.
      const int left = 640 * c.scale;
      const int cell = 8 * c.scale;
      const auto titleShown = [&] {
        return showsGlyph(display, window, left, 0, c.scale, 0xCD) &&
               showsGlyph(display, window, left + 14 * cell, 0, c.scale, 'D') &&
               showsGlyph(display, window, left + 15 * cell, 0, c.scale, 'E');
      };
      bool shown = false;
      for (int i = 0; i < 500 && !(shown = titleShown()); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      EXPECT_TRUE(shown) << "no design check beside the page";
      closeWindow(display, window);
    } else {
      ADD_FAILURE() << "no window: " << program.errors();
    }
    EXPECT_EQ(program.waitExit(), 0);
    EXPECT_EQ(program.errors(), "");
    XCloseDisplay(display);
  }
}

TEST(WindowModule, AProgramWithoutItsModuleSaysSoAndEndsWithStatusOne) {
  const TemporaryFolder folder{"kelvoran-nomodule"};
  const std::filesystem::path& tree = folder.path;
  std::filesystem::create_directories(tree / "bin");
  std::filesystem::copy_file(KELVORAN_BINARY, tree / "bin/kelvoran");
  {
    WindowProgram program(tree / "bin/kelvoran");
    EXPECT_EQ(program.waitExit(), 1);
    const std::string errors = program.errors();
    EXPECT_NE(errors.find("kelvoran: the window cannot be opened: "), std::string::npos) << errors;
    EXPECT_NE(errors.find("/kelvoran-window.so: cannot open shared object file"), std::string::npos)
        << errors;
  }
}

// Standard error holds our one line and nothing from the libraries under
// us (libwayland's complaint about XDG_RUNTIME_DIR among them).
TEST(WindowDeviceOpen, WithoutADisplayNamesTheDisplaysThatDidNotAnswer) {
  const std::string begins = "kelvoran: the window cannot be opened: no display: ";
  struct Case {
    const char* what;
    std::vector<std::string> environment;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"nothing set",
       {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"},
       "neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {"an X display that is not there",
       {"DISPLAY=:65000", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"},
       "the X display \":65000\" (DISPLAY) does not answer"},
      {"an X display with a runtime folder but no Wayland display",
       {"DISPLAY=:65000", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR=/nonexistent-kelvoran"},
       "the X display \":65000\" (DISPLAY) does not answer"},
      {"both kinds",
       {"DISPLAY=:65000", "WAYLAND_DISPLAY=/nonexistent-kelvoran/wayland-9", "XDG_RUNTIME_DIR"},
       "neither the X display \":65000\" (DISPLAY) nor the Wayland display "
       "\"/nonexistent-kelvoran/wayland-9\" (WAYLAND_DISPLAY) answers"},
      {"a Wayland display without a runtime folder",
       {"DISPLAY", "WAYLAND_DISPLAY=wayland-9", "XDG_RUNTIME_DIR"},
       "the Wayland display \"wayland-9\" (WAYLAND_DISPLAY) cannot be looked for: "
       "XDG_RUNTIME_DIR is not an absolute path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> environment = c.environment;
    environment.push_back("SDL_VIDEODRIVER");
    environment.push_back("WAYLAND_SOCKET");
    WindowProgram program(KELVORAN_BINARY, environment);
    EXPECT_EQ(program.waitExit(), 1);
    EXPECT_EQ(program.errors(), begins + c.reason + "\n");
  }
}

}  // namespace
}  // namespace kelvoran::testing
