// Frames rendered ahead of time: the bytes they bring are the bytes the
// renderer would have sent then, whatever came in between, and the frames
// that come as expected are taken, not rendered again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "TerminalEmulator.h"
#include "platform/terminal/FramesAhead.h"

namespace kelvoran {
namespace {

constexpr int rows = 25;
constexpr int columns = 80;

// A frame of its own for each seed: letters and blanks in a few colours,
// the cursor somewhere.
TerminalFrame frameFrom(unsigned seed) {
  std::mt19937 random(seed);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  TerminalFrame frame(rows, columns);
  for (TerminalCell& cell : frame.cells) {
    cell.ch = pick(3) ? L' ' : static_cast<wchar_t>(L'a' + pick(26));
    cell.fg = static_cast<short>(pick(9) - 1);
    cell.bg = static_cast<short>(pick(3) - 1);
  }
  frame.cursorVisible = pick(2) == 0;
  frame.cursorRow = pick(rows);
  frame.cursorColumn = pick(columns);
  return frame;
}

// A renderer with frames made ahead beside one that renders everything as
// it comes: both are told the same, and must send the same.
struct Pair {
  TerminalType type{"xterm-256color"};  // read by the codes
  TerminalCodes codes;
  FrameRenderer direct{codes};
  FrameRenderer subject{codes};
  FramesAhead ahead;

  std::string render(const TerminalFrame& frame) {
    const std::string want = direct.render(frame);
    const std::string got = ahead.render(subject, frame);
    // Whole pages of bytes: only where they part is worth printing.
    const auto parted = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
    EXPECT_TRUE(got == want) << "sent " << got.size() << " bytes for " << want.size()
                             << ", parting at byte " << (parted.first - got.begin()) << ": \""
                             << std::string(parted.first, std::min(parted.first + 24, got.end()))
                             << "\" for \""
                             << std::string(parted.second, std::min(parted.second + 24, want.end()))
                             << "\"";
    return got;
  }
  void both(const std::function<void(FrameRenderer&)>& act) {
    act(direct);
    act(subject);
  }

  // A frame shown, then two made ahead to follow it.
  const TerminalFrame notice = frameFrom(2), page = frameFrom(3);
  void makeNoticeAndPage() {
    render(frameFrom(1));
    ahead.make(subject, {notice, page});
  }
};

TEST(TerminalFramesAhead, FramesThatComeInTheirOrderAreTaken) {
  Pair p;
  ASSERT_TRUE(p.type.ok());
  p.makeNoticeAndPage();
  const TerminalFrame& notice = p.notice;
  p.render(notice);
  EXPECT_TRUE(p.ahead.waiting()) << "the first frame was not taken";
  // The same frame once more sends nothing and keeps the next one waiting.
  EXPECT_EQ(p.render(notice), "");
  EXPECT_TRUE(p.ahead.waiting());
  p.render(p.page);
  EXPECT_FALSE(p.ahead.waiting());
  // The renderer taken goes on from the page.
  p.render(frameFrom(4));
}

// What may come between the frames made ahead and their showing.
struct Disturbance {
  const char* name;
  std::function<void(Pair&)> act;
};

void PrintTo(const Disturbance& d, std::ostream* os) {
  *os << d.name;
}

class TerminalFramesAheadDisturbed : public ::testing::TestWithParam<Disturbance> {};

TEST_P(TerminalFramesAheadDisturbed, FramesAfterAnythingElseAreRenderedAsUsual) {
  Pair p;
  ASSERT_TRUE(p.type.ok());
  p.makeNoticeAndPage();
  GetParam().act(p);
  p.render(p.notice);
  p.render(p.page);
  EXPECT_FALSE(p.ahead.waiting());
  p.render(frameFrom(4));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalFramesAheadDisturbed,
    ::testing::Values(
        Disturbance{"AnotherFrameFirst", [](Pair& p) { p.render(frameFrom(5)); }},
        Disturbance{"TheTerminalForgotten",
                    [](Pair& p) { p.both([](FrameRenderer& r) { r.forget(); }); }},
        Disturbance{"TheCursorLost",
                    [](Pair& p) { p.both([](FrameRenderer& r) { r.loseCursor(); }); }},
        Disturbance{"TheTerminalGivenBack",
                    [](Pair& p) { p.both([](FrameRenderer& r) { r.release(); }); }},
        Disturbance{"AFrameRenderedPastThem",
                    [](Pair& p) { p.both([](FrameRenderer& r) { r.render(frameFrom(6)); }); }},
        Disturbance{"TheFirstFrameDirectly",
                    [](Pair& p) { p.both([](FrameRenderer& r) { r.render(frameFrom(2)); }); }}),
    [](const ::testing::TestParamInfo<Disturbance>& info) { return std::string(info.param.name); });

// Frames made ahead at random moments, coming or not, with everything else
// a device does in between: the bytes never differ from rendering them all.
TEST(TerminalFramesAhead, AnySequenceSendsWhatRenderingItWouldSend) {
  Pair p;
  ASSERT_TRUE(p.type.ok());
  std::mt19937 random(20261223);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  std::vector<TerminalFrame> expected;
  bool undisturbed = false;  // nothing but the frames made ahead came since
  unsigned seed = 100;
  int taken = 0;
  for (int step = 0; step < 300; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    switch (pick(6)) {
      case 0:  // frames made ahead
        expected = {frameFrom(seed), frameFrom(seed + 1)};
        seed += 2;
        p.ahead.make(p.subject, expected);
        undisturbed = true;
        break;
      case 1:
      case 2:  // the next frame made ahead comes
        if (expected.empty()) break;
        p.render(expected.front());
        expected.erase(expected.begin());
        EXPECT_EQ(p.ahead.waiting(), undisturbed && !expected.empty());
        taken += undisturbed;
        break;
      case 3:  // another frame
        p.render(frameFrom(seed++));
        undisturbed = false;
        break;
      case 4:
        p.both([](FrameRenderer& r) { r.forget(); });
        undisturbed = false;
        break;
      default:
        p.both([](FrameRenderer& r) { r.loseCursor(); });
        undisturbed = false;
        break;
    }
  }
  EXPECT_GT(taken, 20);
}

}  // namespace
}  // namespace kelvoran
