// Where the window puts the page and how big it opens: the scaling of the
// frame's dots onto the window's pixels and the window's first and least
// sizes, beside the layout rule they follow (ScreenLayoutTest.cpp).
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/frame/Frame.h"
#include "platform/window/Scaling.h"
#include "platform/window/Viewport.h"

namespace kelvoran::testing {
namespace {

// A cell painted again on a blink edge must land on exactly the window pixels
// that showed it in the whole picture, at every scale, or seams appear.
TEST(WindowScaling, ACellMapsToExactlyThePixelsThatShowIt) {
  struct Case {
    SDL_Rect content;
    int frameHeight;
  };
  for (const Case& c : {Case{{0, 0, 1280, 960}, 400}, Case{{110, 20, 1280, 960}, 480},
                        Case{{0, 12, 500, 375}, 400}, Case{{30, 210, 640, 480}, 400},
                        Case{{0, 0, 1920, 1440}, 400}, Case{{7, 3, 333, 250}, 480}}) {
    SCOPED_TRACE(std::to_string(c.content.w) + "x" + std::to_string(c.content.h) + " of " +
                 std::to_string(c.frameHeight));
    const Scaling scaling(c.content, Frame::width, c.frameHeight);
    const SDL_Rect& r = c.content;
    EXPECT_EQ(scaling.frameColumn(r.x), 0);
    EXPECT_EQ(scaling.frameColumn(r.x + r.w - 1), Frame::width - 1);
    EXPECT_EQ(scaling.frameRow(r.y), 0);
    EXPECT_EQ(scaling.frameRow(r.y + r.h - 1), c.frameHeight - 1);
    for (const SDL_Rect cells : {SDL_Rect{0, 0, 8, 16}, SDL_Rect{152, 144, 8, 16},
                                 SDL_Rect{632, 384, 8, 16}, SDL_Rect{80, 32, 200, 16}}) {
      const SDL_Rect shown = scaling.windowRect(cells);
      for (int x = r.x; x < r.x + r.w; ++x) {
        const int column = scaling.frameColumn(x);
        ASSERT_EQ(column >= cells.x && column < cells.x + cells.w,
                  x >= shown.x && x < shown.x + shown.w)
            << "window column " << x;
      }
      for (int y = r.y; y < r.y + r.h; ++y) {
        const int row = scaling.frameRow(y);
        ASSERT_EQ(row >= cells.y && row < cells.y + cells.h, y >= shown.y && y < shown.y + shown.h)
            << "window row " << y;
      }
    }
  }
}

TEST(WindowFirstSize, HasRoomForThePanelBesideThePageWhereTheUsableAreaAllows) {
  struct Case {
    SDL_Rect usable;
    WindowSize first;
  };
  for (const Case& c : {
           // The page and the panel at one scale.
           Case{{0, 0, 1024, 768}, {960, 480}},
           Case{{0, 0, 1920, 1080}, {1920, 960}},
           Case{{0, 0, 2560, 1080}, {1920, 960}},
           Case{{0, 0, 1920, 1200}, {1920, 960}},
           Case{{0, 0, 1920, 1048}, {1920, 960}},
           Case{{0, 0, 3840, 2160}, {3840, 1920}},
           // Too low for scale 2 with the frame, once 64 rows are kept for it.
           Case{{0, 0, 1920, 1020}, {960, 480}},
           // The panel at the scale below the page's.
           Case{{0, 0, 1600, 1200}, {1600, 960}},
           Case{{0, 0, 2560, 1600}, {2560, 1440}},
           // Too narrow for the panel beside the page at scale 2: both at 1.
           Case{{0, 0, 1280, 1024}, {960, 480}},
           // Too small for both: the page alone, as large as fits.
           Case{{0, 0, 800, 600}, {640, 480}},
           Case{{0, 0, 959, 2000}, {640, 480}},
           Case{{0, 0, 640, 480}, {552, 414}},
       }) {
    SCOPED_TRACE(std::to_string(c.usable.w) + "x" + std::to_string(c.usable.h));
    EXPECT_EQ(firstWindowSize(c.usable), c.first);
  }
  EXPECT_EQ(minimumWindowSize({1280, 960}), (WindowSize{640, 480}));
  EXPECT_EQ(minimumWindowSize({552, 414}), (WindowSize{552, 414}));
}

}  // namespace
}  // namespace kelvoran::testing
