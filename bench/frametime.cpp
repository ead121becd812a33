// frametime: starts a program on the X display named by DISPLAY and measures
// when its window's pixels change: the first full frame after exec, and the
// frame that each key brings.
//
//   frametime [--row Y] [--key C]... -- program args...
//
// The program's window is found by its _NET_WM_PID; one pixel row of it, Y
// (default: the window's middle row), is read back from the server every
// 0.1 ms or so. A picture is sent to the server whole (one image put), so the
// moment that row takes its new look is the moment the new frame arrives:
//   first_ms=<exec to the first look the row keeps until the first key>
// and for each --key (one character, \r for Enter, sent as a key press to the
// window after the row has been still for 300 ms):
//   key=<n> ms=<key sent to the last change of the row>
// The row must change for each key; "unchanged" says it did not. The program
// is ended (SIGTERM) at the end.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "DriverCommand.h"
#include "tests/support/ProcessFigures.h"
#include "tests/support/XServer.h"

using namespace kelvoran::bench;
using namespace kelvoran::testing;

namespace {

// One pixel row of the window as the server has it.
std::vector<char> readRow(Display* display, Window window, int width, int y) {
  std::vector<char> row;
  XImage* image = XGetImage(display, window, 0, y, width, 1, AllPlanes, ZPixmap);
  if (!image) return row;
  row.assign(image->data,
             image->data + static_cast<std::size_t>(width) * image->bits_per_pixel / 8);
  XDestroyImage(image);
  return row;
}

// The times (ms from `from`) at which the row changed, watched until it has
// been still for `stillMs` (after a first change, when one is awaited) or
// `limitMs` have passed.
std::vector<std::pair<double, std::vector<char>>> watch(Display* display, Window window, int width,
                                                        int y, Clock::time_point from,
                                                        double stillMs, double limitMs,
                                                        bool awaitChange) {
  std::vector<std::pair<double, std::vector<char>>> looks;
  std::vector<char> last = readRow(display, window, width, y);
  looks.emplace_back(msSince(from), last);
  auto changed = Clock::now();
  // Stillness counts only once something changed when a change is awaited.
  while ((looks.size() < 2 && awaitChange ? true : msSince(changed) < stillMs) &&
         msSince(from) < limitMs) {
    std::vector<char> now = readRow(display, window, width, y);
    if (now != last) {
      looks.emplace_back(msSince(from), now);
      last = std::move(now);
      changed = Clock::now();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  return looks;
}

}  // namespace

int main(int argc, char** argv) {
  int row = -1;
  std::vector<char> keys;
  const int program =
      readDriverOptions(argc, argv, "frametime [--row Y] [--key C]... -- program args",
                        [&](std::string_view option, const char* value) {
                          if (option == "--row") {
                            row = std::atoi(value);
                          } else if (option == "--key") {
                            const std::string_view k = value;
                            keys.push_back(k == "\\r" ? '\r' : k[0]);
                          }
                        });
  if (!program) return 2;
  Display* display = openNamedDisplay("frametime");
  if (!display) return 1;

  const auto start = Clock::now();
  const pid_t pid = startProgram(argv + program);
  if (pid < 0) return 1;
  const auto end = [&](int status) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    return status;
  };
  Window window = 0;
  while (!(window = windowOfProcess(display, pid, 0))) {
    if (msSince(start) > 20000 || waitpid(pid, nullptr, WNOHANG) == pid) {
      std::fprintf(stderr, "frametime: the program showed no window\n");
      return end(1);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  // The keys go to the window that has the focus, as typed keys would.
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  const int y = row >= 0 ? row : attributes.height / 2;

  // The first look that stays is the first full frame; earlier ones are what
  // the server showed before the program painted.
  const auto first = watch(display, window, attributes.width, y, start, 300, 20000, false);
  std::printf("first_ms=%.2f looks=%zu\n", first.back().first, first.size());
  std::fflush(stdout);
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const auto sent = Clock::now();
    typeKeys(display, window, std::string(1, keys[k]));
    const auto looks = watch(display, window, attributes.width, y, sent, 300, 5000, true);
    if (looks.size() < 2) {
      std::printf("key=%zu unchanged\n", k + 1);
    } else {
      std::printf("key=%zu ms=%.2f looks=%zu\n", k + 1, looks.back().first, looks.size());
    }
    std::fflush(stdout);
  }
  return end(0);
}
