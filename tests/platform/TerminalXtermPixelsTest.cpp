// The result page in a real xterm that shows sixel images (-ti vt340) under a
// virtual X server: it asks the terminal, draws the page's own pixels (at
// once and twice its size), sends a typed character as a band and leaves
// nothing behind on the menu.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "PagePixelsRun.h"
#include "tests/support/XServer.h"

// Last: Xlib defines macros (None, Bool, Status) that GoogleTest's headers use as names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace kelvoran::testing {
namespace {

using namespace std::chrono_literals;

bool xtermInstalled() {
  return std::system("command -v xterm >/dev/null 2>&1") == 0;
}

// The palette colour nearest to a screen pixel, for xterm's own text colours.
std::uint8_t nearestColor(unsigned long r, unsigned long g, unsigned long b) {
  int best = 0;
  long bestDistance = -1;
  for (int colour = 0; colour < 16; ++colour) {
    const Rgb& c = standardPalette[colour];
    long dr = static_cast<long>(r) - c.r, dg = static_cast<long>(g) - c.g,
         db = static_cast<long>(b) - c.b;
    long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = colour;
    }
  }
  return static_cast<std::uint8_t>(best);
}

// The 8 bits xterm shows for a channel of a page colour: the sixel register
// holds the nearest per cent, which xterm turns back into 8 bits, rounded
// (0xAA is 67 %, shown as 171; 0x55 is 33 %, shown as 84).
unsigned long shownChannel(int value) {
  const int percent = (value * 100 + 127) / 255;
  return static_cast<unsigned long>((percent * 255 + 50) / 100);
}

// The palette colour a sixel pixel shows exactly, or 16 for any other colour.
std::uint8_t exactColor(unsigned long r, unsigned long g, unsigned long b) {
  for (int colour = 0; colour < 16; ++colour) {
    const Rgb& c = standardPalette[colour];
    if (r == shownChannel(c.r) && g == shownChannel(c.g) && b == shownChannel(c.b))
      return static_cast<std::uint8_t>(colour);
  }
  return 16;
}

// An xterm of its own on the server, running the program, typed at through
// synthetic key events (allowed by its allowSendEvents resource).
class Xterm {
 public:
  // `hold`: the window stays once the program has ended, showing the
  // terminal as the program left it. `font`: xterm's font options.
  Xterm(const XServer& server, int rows, int columns, bool hold = false,
        std::vector<std::string> font = {"-fn", "8x16"}) {
    display_ = XOpenDisplay(server.display().c_str());
    pid_ = fork();
    if (pid_ == 0) {
      setenv("DISPLAY", server.display().c_str(), 1);
      setenv("LANG", "C.UTF-8", 1);
      setenv("KELVORAN_DISPLAY", "terminal", 1);
      for (const char* name : {"KELVORAN_GRAPHICS", "TMUX", "STY", "LC_ALL", "TERM_PROGRAM"})
        unsetenv(name);
      const std::string geometry = std::to_string(columns) + "x" + std::to_string(rows) + "+0+0";
      std::vector<std::string> args = {"xterm",
                                       "-ti",
                                       "vt340",
                                       "-geometry",
                                       geometry,
                                       "-b",
                                       "0",
                                       "-bw",
                                       "0",
                                       "+sb",
                                       hold ? "-hold" : "+hold",
                                       "-xrm",
                                       "XTerm*allowSendEvents: true"};
      args.insert(args.end(), font.begin(), font.end());
      args.insert(args.end(), {"-e", KELVORAN_BINARY});
      std::vector<char*> argv;
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execvp("xterm", argv.data());
      _exit(127);
    }
    if (display_) window_ = windowOfProcess(display_, pid_, 10000);
  }

  ~Xterm() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (display_) XCloseDisplay(display_);
  }

  bool ok() const { return display_ && window_; }

  // Types ASCII digits and letters, Enter ('\r') and Ctrl+C ('\x03').
  void type(const std::string& text) {
    Window target = innermost(window_);
    for (char ch : text) {
      KeySym symbol = ch == '\r' ? XK_Return : ch == '\x03' ? XK_c : static_cast<KeySym>(ch);
      XKeyEvent key{};
      key.state = ch == '\x03' ? ControlMask : 0;
      key.display = display_;
      key.window = target;
      key.root = DefaultRootWindow(display_);
      key.same_screen = True;
      key.keycode = XKeysymToKeycode(display_, symbol);
      for (int type : {KeyPress, KeyRelease}) {
        key.type = type;
        XSendEvent(display_, target, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                   reinterpret_cast<XEvent*>(&key));
      }
    }
    XFlush(display_);
  }

  // The palette colours of the screen's pixels in the top left `width` by
  // `height` (the window stands at the origin, without a border): each
  // pixel's nearest, or with `exact` the one it shows exactly (16 for none).
  Pixels grab(int width, int height, bool exact = false) {
    Pixels out(static_cast<std::size_t>(width) * height);
    XImage* image =
        XGetImage(display_, DefaultRootWindow(display_), 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return out;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        unsigned long p = XGetPixel(image, x, y);
        unsigned long r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        out[y * width + x] = exact ? exactColor(r, g, b) : nearestColor(r, g, b);
      }
    }
    XDestroyImage(image);
    return out;
  }

  // The pixels of the area that do not show the page's colour exactly, the
  // page drawn at `scale` times its size.
  std::size_t pageDifference(const Pixels& page, int scale = 1) {
    const int width = GraphicsPage::width * scale;
    Pixels shown = grab(width, GraphicsPage::height * scale, true);
    std::size_t differ = 0;
    for (std::size_t at = 0; at < shown.size(); ++at) {
      const std::size_t x = at % width / scale, y = at / width / scale;
      differ += shown[at] != page[y * GraphicsPage::width + x];
    }
    return differ;
  }

  // Waits until `done` holds, looking again every 50 ms.
  static bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(50ms);
    }
    return true;
  }

  // Waits for the title screen's first paint: the top rows off xterm's
  // white before anything is typed.
  bool waitForTitle() {
    return waitUntil(
        [&] {
          Pixels top = grab(GraphicsPage::width, 64);
          return std::count_if(top.begin(), top.end(), [](std::uint8_t c) { return c != 15; }) >
                 1000;
        },
        10s);
  }

  // Types `text`, then waits until the area shows `page` at `scale` times its
  // size; the pixels that differ still (0 once it does).
  std::size_t typeAndWaitFor(const std::string& text, const Pixels& page, int scale,
                             std::chrono::milliseconds timeout) {
    type(text);
    std::size_t differ = 0;
    waitUntil([&] { return (differ = pageDifference(page, scale)) == 0; }, timeout);
    return differ;
  }

  // Waits for xterm to end (it ends with the program).
  bool waitExit(std::chrono::milliseconds timeout) {
    return waitUntil(
        [&] {
          exited_ = exited_ || waitpid(pid_, nullptr, WNOHANG) == pid_;
          return exited_;
        },
        timeout);
  }

 private:
  // The window that takes the keys: the terminal widget inside the shell.
  Window innermost(Window window) {
    for (;;) {
      Window root = 0, parent = 0, *children = nullptr;
      unsigned count = 0;
      if (!XQueryTree(display_, window, &root, &parent, &children, &count) || count == 0) {
        if (children) XFree(children);
        return window;
      }
      window = children[0];
      XFree(children);
    }
  }

  Display* display_ = nullptr;
  Window window_ = 0;
  pid_t pid_ = -1;
  bool exited_ = false;
};

TEST(TerminalXtermPixels, ResultPageIsThePagePixelForPixelAndLeavesNothingBehind) {
  if (!XServer::installed() || !xtermInstalled()) GTEST_SKIP() << "needs Xvfb and xterm";
  XServer server("800x600x24");
  ASSERT_FALSE(server.display().empty());
  // One row below the page: a sixel image that ends on the bottom row scrolls.
  Xterm xterm(server, 31, 80);
  ASSERT_TRUE(xterm.ok());
  // The title screen is painted before anything is typed.
  ASSERT_TRUE(xterm.waitForTitle());

  const Pixels page = pageAfter(designText());
  ASSERT_EQ(page.size(), std::size_t{GraphicsPage::width * GraphicsPage::height});
  EXPECT_EQ(xterm.typeAndWaitFor(designText(), page, 1, 15s), 0u) << "pixels differ from the page";

  // A character typed on the prompt, with the cursor moved on.
  const Pixels typedOn = pageAfter(designText() + "7");
  ASSERT_NE(typedOn, page);
  EXPECT_EQ(xterm.typeAndWaitFor("7", typedOn, 1, 10s), 0u)
      << "pixels differ from the page with the character";

  // Back at the menu, the rows below the text screen are the terminal's own
  // blank background, not the page's pixels.
  xterm.type("\r");
  EXPECT_TRUE(Xterm::waitUntil(
      [&] {
        Pixels shown = xterm.grab(GraphicsPage::width, GraphicsPage::height);
        return std::all_of(shown.begin() + 400 * GraphicsPage::width, shown.end(),
                           [](std::uint8_t c) { return c == 15; });
      },
      10s))
      << "the page's pixels are left below the menu";
  xterm.type("3\r");
  EXPECT_TRUE(xterm.waitExit(10s));
}

// An xterm of another shape than 80 by 31 cells of 8 by 16 pixels, and what
// the page shows in it.
struct XtermShape {
  const char* name;
  const char* screen;  // the X server's screen
  int rows, columns;
  std::vector<std::string> options;  // xterm's font and resources
  int scale;                         // the picture's pixels for each page pixel, a side
  bool panelBeside;                  // the side panel (its text yellow) stands right of the picture
  bool typedCharacter;               // a character typed on the prompt shows at the same scale
};

void PrintTo(const XtermShape& c, std::ostream* os) {
  *os << c.name;
}

class TerminalXtermPixelsShapes : public ::testing::TestWithParam<XtermShape> {};

TEST_P(TerminalXtermPixelsShapes, PageIsThePagePixelForPixel) {
  const XtermShape& c = GetParam();
  if (!XServer::installed() || !xtermInstalled()) GTEST_SKIP() << "needs Xvfb and xterm";
  XServer server(c.screen);
  ASSERT_FALSE(server.display().empty());
  Xterm xterm(server, c.rows, c.columns, false, c.options);
  ASSERT_TRUE(xterm.ok());
  ASSERT_TRUE(xterm.waitForTitle());
  EXPECT_EQ(xterm.typeAndWaitFor(designText(), pageAfter(designText()), c.scale, 15s), 0u)
      << "pixels differ from the page at " << c.scale << " times its size";
  if (c.panelBeside) {
    Pixels beside = xterm.grab(1300, 100);
    std::size_t yellow = 0;
    for (int y = 0; y < 100; ++y)
      yellow += std::count(beside.begin() + y * 1300 + 660, beside.begin() + (y + 1) * 1300, 14);
    EXPECT_GT(yellow, 100u) << "the side panel right of the picture";
  }
  if (c.typedCharacter) {
    EXPECT_EQ(xterm.typeAndWaitFor("7", pageAfter(designText() + "7"), c.scale, 10s), 0u)
        << "pixels differ from the page with the character";
  }
  xterm.type("\r3\r");
  EXPECT_TRUE(xterm.waitExit(10s));
}

INSTANTIATE_TEST_SUITE_P(Shapes, TerminalXtermPixelsShapes,
                         ::testing::Values(
                             // Cells of another size than the page's (a 20-point DejaVu Sans Mono,
                             // 17 by 33 pixels): the picture at scale 1 over the 38 columns it
                             // needs, the panel right of it, and a typed character's band from the
                             // top of the terminal row it starts in.
                             XtermShape{"CellsOfAnotherSize",
                                        "1600x1200x24",
                                        31,
                                        80,
                                        {"-fa", "DejaVu Sans Mono", "-fs", "20"},
                                        1,
                                        true,
                                        true},
                             // 200 by 62 cells of 8 by 16: the picture at twice the page's size,
                             // each page pixel a square of four. xterm shows no sixel image larger
                             // than its maxGraphicSize (1000 by 1000 unless told otherwise), so
                             // this one is told 1600 by 1200, and says so.
                             XtermShape{"TwiceItsSize",
                                        "1600x1200x24",
                                        62,
                                        200,
                                        {"-fn", "8x16", "-xrm", "XTerm*maxGraphicSize: 1600x1200"},
                                        2,
                                        false,
                                        true},
                             // The same terminal at xterm's own largest sixel image (1000 by 1000,
                             // which it tells when asked): the picture at the page's own size.
                             XtermShape{"WithinXtermsLargestSixelImage",
                                        "1600x1200x24",
                                        62,
                                        200,
                                        {"-fn", "8x16"},
                                        1,
                                        false,
                                        false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ctrl+C on the page ends the program; the terminal it gives back shows no
// page pixels.
TEST(TerminalXtermPixels, CtrlCOnThePageLeavesNoImageOnTheRestoredTerminal) {
  if (!XServer::installed() || !xtermInstalled()) GTEST_SKIP() << "needs Xvfb and xterm";
  XServer server("800x600x24");
  ASSERT_FALSE(server.display().empty());
  Xterm xterm(server, 31, 80, true);
  ASSERT_TRUE(xterm.ok());
  auto count = [&](std::uint8_t colour) {
    Pixels shown = xterm.grab(GraphicsPage::width, GraphicsPage::height);
    return std::count(shown.begin(), shown.end(), colour);
  };
  auto pageBlue = [&] { return count(1); };
  ASSERT_TRUE(Xterm::waitUntil([&] { return pageBlue() > 1000; }, 10s));  // the title screen
  const Pixels page = pageAfter(designText());
  xterm.type(designText());
  ASSERT_TRUE(Xterm::waitUntil([&] { return xterm.pageDifference(page) == 0; }, 15s));
  xterm.type("\x03");
  // xterm's own white, held after the program's end, and none of the page.
  EXPECT_TRUE(Xterm::waitUntil([&] { return pageBlue() == 0 && count(15) > 200000; }, 10s))
      << pageBlue() << " pixels of the page's blue are left";
}

}  // namespace
}  // namespace kelvoran::testing
