// What a terminal claims and how it answers, taken with care: cell sizes and
// terminal sizes beyond belief cost no memory, replies that come late or
// slowly or too long are never typed, and Ctrl+C ends the program while a
// picture waits on a terminal that reads nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "PagePixelsRun.h"
#include "tests/support/VtermSession.h"

namespace kelvoran::testing {
namespace {

// Far more than the program needs, far less than a frame or a picture made
// for what these terminals claim. AddressSanitizer reserves terabytes of
// address space for itself: under it the program runs without a limit.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVORAN_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(KELVORAN_ADDRESS_SANITIZER)
constexpr std::size_t addressSpace = 0;
#else
constexpr std::size_t addressSpace = std::size_t{768} << 20;
#endif

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A terminal that answers the size and attributes questions itself.
std::vector<VtermReply> answering(const std::string& cellReply) {
  return {{"\x1b[16t", cellReply}, {"\x1b[c", "\x1b[?62;4c"}};
}

struct ClaimCase {
  const char* name;
  std::function<void(VtermOptions&)> terminal;
  const char* image;   // the start of each image's control string
  std::size_t images;  // how many the page takes; 0: the page is in symbols
};

void PrintTo(const ClaimCase& c, std::ostream* os) {
  *os << c.name;
}

class TerminalClaims : public ::testing::TestWithParam<ClaimCase> {};

// Under an address space limit, each terminal gets a whole design and the
// page drawn as far as the claims are believed; the program ends as asked.
TEST_P(TerminalClaims, AreBelievedWithinBounds) {
  VtermOptions options;
  options.rows = 31;
  options.captureStderr = true;
  options.addressSpace = addressSpace;
  GetParam().terminal(options);
  VtermSession s(options);
  s.settle();
  s.type(designText());
  s.waitUntil([&] { return count(s.output(), GetParam().image) >= GetParam().images; }, 30s);
  s.settle(300ms);
  EXPECT_EQ(count(s.output(), GetParam().image), GetParam().images) << s.stderrText();
  s.type("\r3\r");
  EXPECT_EQ(s.waitExit(), 0) << s.stderrText();
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalClaims,
                         ::testing::Values(
                             // 65535 by 65535 pixels for 20 by 10 cells: no cell is that large, and
                             // the page's 80 by 30 cells do not fit.
                             ClaimCase{"WindowOfHugePixels",
                                       [](VtermOptions& o) {
                                         o.rows = 10;
                                         o.columns = 20;
                                         o.cellWidth = 65535 / 20;
                                         o.cellHeight = 65535 / 10;
                                         o.env["KELVORAN_GRAPHICS"] = "kitty";
                                       },
                                       "\x1b_Ga=T,", 0},
                             // A reply of a million pixels a cell: the cells are taken as unknown,
                             // the page as 80 by 30 of them, one image a row.
                             ClaimCase{"ReplyOfHugeCells",
                                       [](VtermOptions& o) {
                                         o.answers = false;
                                         o.replies = answering("\x1b[6;1000000;1000000t");
                                         o.env["KELVORAN_GRAPHICS"] = "kitty";
                                       },
                                       "\x1b_Ga=T,", 30},
                             // A negative size is no size: not 8 by 16 cells with room for twice
                             // the page and the panel.
                             ClaimCase{"ReplyOfNegativeCells",
                                       [](VtermOptions& o) {
                                         o.rows = 62;
                                         o.columns = 200;
                                         o.answers = false;
                                         o.replies = answering("\x1b[6;-16;-8t");
                                         o.env["KELVORAN_GRAPHICS"] = "kitty";
                                       },
                                       "\x1b_Ga=T,", 30},
                             // The largest cells believed, 64 by 128 pixels, in a huge terminal:
                             // the picture stays within 4096 pixels, 6 times the page, on 23 rows.
                             ClaimCase{"LargestCellsInAHugeTerminal",
                                       [](VtermOptions& o) {
                                         o.reportedRows = 500;
                                         o.reportedColumns = 1000;
                                         o.cellWidth = 64;
                                         o.cellHeight = 128;
                                         o.env["KELVORAN_GRAPHICS"] = "kitty";
                                       },
                                       "\x1b_Ga=T,", 23},
                             // A terminal of 12000 by 12000 cells shows the page's picture at its
                             // top left; the rest stays blank at no cost.
                             ClaimCase{"HugeTerminalInSixel",
                                       [](VtermOptions& o) {
                                         o.reportedRows = 12000;
                                         o.reportedColumns = 12000;
                                         o.env["KELVORAN_GRAPHICS"] = "sixel";
                                       },
                                       "\x1bP0;1;0q", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

bool atMenu(VtermSession& s) {
  return s.waitForText(15, 27, "Selection is");
}

// Answers that come after the questions' wait: their bytes are taken as the
// answer, not typed at the menu, however they come.
struct LateCase {
  const char* name;
  VtermReply reply;
};

void PrintTo(const LateCase& c, std::ostream* os) {
  *os << c.name;
}

class LateReplies : public ::testing::TestWithParam<LateCase> {};

TEST_P(LateReplies, AreNeverTyped) {
  VtermOptions options;
  options.answers = false;
  options.replies = {GetParam().reply};
  VtermSession s(options);
  ASSERT_TRUE(s.waitForText(25, 29, "Press <ENTER> to continue.")) << s.screenText();
  s.type("\r");
  ASSERT_TRUE(atMenu(s)) << s.screenText();
  s.settle(1200ms);  // the answer has come whole
  s.type("1\r");
  EXPECT_TRUE(s.waitUntil([&] {
    return s.screenText().find("Frequency of operation") != std::string::npos;
  })) << s.screenText();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LateReplies,
    ::testing::Values(LateCase{"AttributesTrickling", {"\x1b[c", "\x1b[?62;4;22c", 200ms, 45ms}},
                      LateCase{"AttributesTooLong",
                               {"\x1b[c",
                                "\x1b[?62" +
                                    [] {
                                      std::string many;
                                      for (int i = 0; i < 200; ++i) many += ";4";
                                      return many;
                                    }() +
                                    "c",
                                300ms}},
                      LateCase{"CellSizeTooLong",
                               {"\x1b[16t", "\x1b[6;" + std::string(300, '1') + ";8t", 300ms}}),
    [](const auto& info) { return std::string(info.param.name); });

// Ctrl+C while the page's picture waits on a terminal that has stopped
// reading: the program ends with 130 without waiting for the picture to be
// taken, and the terminal is given back once it reads again.
class PictureHeldBack : public ::testing::TestWithParam<const char*> {};

TEST_P(PictureHeldBack, CtrlCEndsTheProgramAtOnce) {
  VtermOptions options;
  options.rows = 31;
  options.captureStderr = true;
  options.env["KELVORAN_GRAPHICS"] = GetParam();
  VtermSession s(options);
  s.settle();
  std::string entries = designText();
  entries.pop_back();  // the last Enter, which shows the page
  s.type(entries);
  s.settle(300ms);
  s.fillOutput();
  s.type("\r");
  std::this_thread::sleep_for(200ms);
  s.type("\x03");
  const std::optional<int> status = s.waitExitUnread(5s);
  ASSERT_TRUE(status) << "still waiting for the terminal to take the picture";
  EXPECT_EQ(*status, 130);
  s.waitExit();
  EXPECT_TRUE(VtermSession::sameModes(s.initialModes(), s.currentModes())) << "terminal modes";
  EXPECT_FALSE(s.altScreen());
  EXPECT_TRUE(s.cursorVisible());
}

INSTANTIATE_TEST_SUITE_P(Protocols, PictureHeldBack, ::testing::Values("kitty", "iterm", "sixel"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace kelvoran::testing
