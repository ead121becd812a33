// What a terminal on a slow link is sent for one typed character: its echo
// and little else, in every terminal type and locale, with the screen still
// right around it.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "tests/support/Printers.h"
#include "tests/support/VtermSession.h"

namespace kelvoran::testing {
namespace {

// The most one typed character may cost.
constexpr std::size_t echoBudget = 16;

// Bytes as C escapes, for failure messages.
std::string escaped(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c >= 32 && c < 127 && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", c);
      out += code;
    }
  }
  return out;
}

// Types one character into the entry at a row and column and returns what
// the program wrote for it.
std::string typeOne(VtermSession& s, char ch, int row, int column) {
  s.settle();
  std::size_t before = s.output().size();
  s.type(std::string(1, ch));
  EXPECT_TRUE(s.waitForText(row, column, std::string(1, ch))) << s.screenText();
  s.settle();
  return s.output().substr(before);
}

struct TrafficCase {
  const char* term;
  const char* lang;
};

void PrintTo(const TrafficCase& c, std::ostream* out) {
  *out << "TERM=" << c.term << " LANG=" << c.lang;
}

class TerminalTraffic : public ::testing::TestWithParam<TrafficCase> {};

TEST_P(TerminalTraffic, TypedCharacterIsItsEchoAndLittleElse) {
  VtermOptions options;
  options.env["TERM"] = GetParam().term;
  options.env["LANG"] = GetParam().lang;
  VtermSession s(options);
  ASSERT_TRUE(s.waitForText(25, 29, "Press <ENTER> to continue.")) << s.screenText();
  s.type("\r");
  ASSERT_TRUE(s.waitForText(15, 27, "Selection is")) << s.screenText();
  s.settle();

  // At the menu: each character bright white on blue, the row as it was.
  const std::string background = s.backgroundRow(15);
  for (int column : {41, 42}) {
    char ch = column == 41 ? '7' : '8';
    std::string sent = typeOne(s, ch, 15, column);
    EXPECT_LE(sent.size(), echoBudget) << escaped(sent);
    EXPECT_EQ(s.foregroundRow(15)[column - 1], 'F');
    EXPECT_EQ(s.backgroundRow(15), background);
    EXPECT_TRUE(s.cursorVisible());
    EXPECT_EQ(s.cursorRow(), 15);
    EXPECT_EQ(s.cursorColumn(), column + 1);
  }
  EXPECT_EQ(s.text(15, 20, 40), "       Selection is  78                 ");

  // At the first prompt of the form.
  s.type(
      "\x1b"
      "1\r");
  ASSERT_TRUE(s.waitForText(8, 15, "Frequency of operation (in Hertz)=")) << s.screenText();
  std::string sent = typeOne(s, '5', 8, 51);
  EXPECT_LE(sent.size(), echoBudget) << escaped(sent);
  EXPECT_EQ(s.foregroundRow(8)[50], 'F');
  EXPECT_EQ(s.backgroundRow(8)[50], '1');
  EXPECT_EQ(s.cursorColumn(), 52);
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalTraffic,
                         ::testing::Values(TrafficCase{"xterm-256color", "C.UTF-8"},
                                           TrafficCase{"xterm", "C.UTF-8"},
                                           TrafficCase{"screen", "C.UTF-8"},
                                           TrafficCase{"linux", "C.UTF-8"},
                                           TrafficCase{"xterm-256color", "C"}),
                         [](const auto& info) {
                           return caseName(std::string(info.param.term) + " " + info.param.lang);
                         });

}  // namespace
}  // namespace kelvoran::testing
