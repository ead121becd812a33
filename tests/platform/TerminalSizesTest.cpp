// Terminals of every size: a small one shows the part of the screen around
// the input cursor, so a whole design can be done and read in 80 by 24; a
// large one shows the page in more detail, its labels and values still text.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "tests/support/VtermSession.h"

namespace kelvoran::testing {
namespace {

bool onScreen(const VtermSession& s, std::string_view text) {
  return s.screenText().find(text) != std::string::npos;
}

// The text of the cursor's row left of the cursor.
std::string beforeCursor(const VtermSession& s) {
  return s.text(s.cursorRow(), 1, s.cursorColumn() - 1);
}

bool endsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// One entry of a design: what the screen shows while it is read, and what is
// typed (Enter follows).
struct Entry {
  const char* shown;
  const char* typed;
};

// An inverting design with one refused entry on the way.
const Entry design[] = {
    {"Press <ENTER> to continue.", ""},
    {"Selection is", "1"},
    {"Frequency of operation (in Hertz)=", "0"},
    {"Frequeny must be greater then zero.", ""},
    {"Frequency of operation (in Hertz)=", "1000"},
    {"Magnitude of input signal (pk-pk volts)=", "10"},
    {"Vcc (positive rail in volts)=", "15"},
    {"Trigger point on the input signal (in volts)=", "2"},
    {"Resistor tolerance (1, 5, or 10)=", "5"},
};

struct SizeCase {
  const char* name;
  int rows;
  int columns;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
  *os << c.name;
}

class SmallTerminal : public ::testing::TestWithParam<SizeCase> {};

// Every prompt and message shows while it is answered, every character typed
// shows left of the cursor, the result's values show together with the
// page's prompt when its Enter is typed, and the design ends at the menu.
TEST_P(SmallTerminal, WholeDesignCanBeReadAndAnswered) {
  VtermOptions options;
  options.rows = GetParam().rows;
  options.columns = GetParam().columns;
  VtermSession s(options);
  for (const Entry& entry : design) {
    ASSERT_TRUE(s.waitUntil([&] { return onScreen(s, entry.shown) && s.cursorVisible(); }))
        << "waiting for " << entry.shown << "\n"
        << s.screenText();
    s.settle(50ms);
    std::string typed = entry.typed;
    if (!typed.empty()) {
      s.type(typed);
      ASSERT_TRUE(s.waitUntil([&] { return endsWith(beforeCursor(s), typed); }))
          << "typing " << typed << "\n"
          << s.screenText();
      EXPECT_TRUE(onScreen(s, entry.shown)) << s.screenText();
    }
    s.type("\r");
  }
  const char* values[] = {"300 KΩ",    "51 KΩ",     "NE531N",
                          "28 Vpk-pk", "10 Vpk-pk", "+- 15 Volts",
                          "2 Volts",   "1 kHz",     "Press <ENTER> to return to the MAIN MENU."};
  ASSERT_TRUE(s.waitUntil([&] {
    for (const char* value : values)
      if (!onScreen(s, value)) return false;
    return s.cursorVisible();
  })) << s.screenText();
  s.settle(50ms);
  s.type("\r");
  ASSERT_TRUE(s.waitUntil([&] { return onScreen(s, "Selection is") && onScreen(s, "MAIN MENU"); }))
      << s.screenText();
  s.type("3\r");
  EXPECT_EQ(s.waitExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallTerminal,
                         ::testing::Values(SizeCase{"Rows24", 24, 80}, SizeCase{"Rows25", 25, 80},
                                           SizeCase{"Rows20Columns70", 20, 70}),
                         [](const ::testing::TestParamInfo<SizeCase>& info) {
                           return std::string(info.param.name);
                         });

// The cells a UTF-8 text takes, one a character.
int cellCount(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// In 200 by 60 and up each page cell is two by two terminal cells beside the
// side panel: the labels and values are text, written whole from the top
// left cell of their place, the blue inside of the frame is blanks on blue,
// and the cursor stands where the next character typed goes, beside the
// prompt's text.
TEST(LargeTerminal, PageInDetailKeepsItsTextAsText) {
  VtermOptions options;
  options.rows = 60;
  options.columns = 200;
  VtermSession s(options);
  for (const char* entry : {"\r", "1\r", "1000\r", "10\r", "15\r", "2\r", "5\r"}) {
    s.settle(100ms);
    s.type(entry);
  }
  ASSERT_TRUE(s.waitUntil([&] {
    return s.text(59, 41, 41) == "Press <ENTER> to return to the MAIN MENU.";
  })) << s.screenText();
  s.settle();
  EXPECT_EQ(s.text(1, 41, 39), "YOLT - INVERTING SCHMITT TRIGGER OP-AMP");
  for (auto [row, label, value] : {std::tuple{37, "R1    ", "300 KΩ "},
                                   {39, "R2    ", "51 KΩ "},
                                   {43, "Vout  ", "28 Vpk-pk "}}) {
    EXPECT_EQ(s.text(row, 5, 6), label) << s.screenText();
    EXPECT_EQ(s.text(row, 17, 1), "│");
    EXPECT_EQ(s.text(row, 21, cellCount(value)), value);
  }
  for (int column = 82; column <= 120; ++column) {
    EXPECT_EQ(s.text(60, column, 1), " ") << "below and right of a character: blank";
    EXPECT_EQ(pcColor(s.cell(60, column).bg), 0);
  }
  for (int row = 7; row <= 8; ++row) {
    for (int column = 5; column <= 34; ++column) {
      VtermCell inside = s.cell(row, column);
      EXPECT_EQ(inside.text, " ") << row << "," << column;
      EXPECT_EQ(pcColor(inside.bg), 1) << row << "," << column;
    }
  }
  EXPECT_EQ(s.cursorRow(), 59);
  EXPECT_GT(s.cursorColumn(), 41 + 41);
  EXPECT_LE(s.cursorColumn(), 41 + 41 + 2) << "beside the prompt's text";
  EXPECT_NE(s.text(1, 161, 40).find("DESIGN CHECK"), std::string::npos) << s.screenText();
  s.type("\r");
  ASSERT_TRUE(s.waitForText(15, 27, "Selection is")) << s.screenText();
}

}  // namespace
}  // namespace kelvoran::testing
