// Where the page and the side panel go in an output's pixels, the rule the
// window and the browser both lay their pictures out by.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/frame/Layout.h"

namespace kelvoran {

void PrintTo(const Rect& r, std::ostream* out) {
  *out << r.w << "x" << r.h << " at " << r.x << "," << r.y;
}

namespace testing {
namespace {

TEST(ScreenLayout, PutsThePageAtAWholeScaleAndThePanelBesideItWhereItFitsWhole) {
  struct Case {
    const char* what;
    int width;
    int height;
    bool withPanel;
    Rect page;
    Rect panel;
  };
  for (const Case& c : {
           Case{"exactly the page", 640, 480, true, {0, 0, 640, 480}, {}},
           Case{"bars around the page", 1000, 700, false, {180, 110, 640, 480}, {}},
           Case{"the panel at the page's scale 1",
                1000,
                700,
                true,
                {20, 110, 640, 480},
                {660, 110, 320, 480}},
           Case{"too narrow for the panel", 900, 700, true, {130, 110, 640, 480}, {}},
           Case{"both at scale 2", 1920, 1080, true, {0, 60, 1280, 960}, {1280, 60, 640, 960}},
           Case{"the panel at the scale below",
                1600,
                1000,
                true,
                {0, 20, 1280, 960},
                {1280, 20, 320, 480}},
           Case{"no room for the panel at any whole scale",
                1400,
                1000,
                true,
                {60, 20, 1280, 960},
                {}},
           Case{"a 4:3 fit below the page's size", 400, 600, true, {0, 150, 400, 300}, {}},
           Case{"no panel beside a fractional page", 1000, 300, true, {300, 0, 400, 300}, {}},
           Case{"no pixels at all", 0, 0, true, {}, {}},
       }) {
    SCOPED_TRACE(c.what);
    const ScreenLayout layout = layoutScreens(c.width, c.height, c.withPanel);
    EXPECT_EQ(layout.page, c.page);
    EXPECT_EQ(layout.panel, c.panel);
  }
}

}  // namespace
}  // namespace testing
}  // namespace kelvoran
