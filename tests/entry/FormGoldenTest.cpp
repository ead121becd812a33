// The finished parameter form cell by cell, for each trigger type.
#include <gtest/gtest.h>

#include "FormRun.h"
#include "tests/support/ProgramRun.h"

namespace kelvoran::testing {
namespace {

// Writes `text` into an 80-column row from `column` on.
void put(std::string& row, int column, std::string_view text) {
  row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
}

TEST(FormGolden, FinishedInvertingForm) {
  FormRun run("1000\n10\n15\n2\n5\n", 1);
  ASSERT_TRUE(run.returned);
  const TextSnapshot s = snapshot(run.text());

  std::vector<std::string> text(25, std::string(80, ' '));
  put(text[0], 1,
      "                         YOLT - SCHMITT TRIGGER OP-AMP                          ");
  put(text[5], 14, "                       INVERTING                      ");
  put(text[7], 14, " Frequency of operation (in Hertz)=                   ");
  put(text[7], 51, "1000");
  put(text[9], 14, " Magnitude of input signal (pk-pk volts)=             ");
  put(text[9], 57, "10");
  put(text[11], 14, " Vcc (positive rail in volts)=                        ");
  put(text[11], 46, "15");
  put(text[12], 14, " Select from 11 to 22 volts.");
  put(text[13], 14, " -Vee is assumed to be the same magnitude as Vcc.     ");
  put(text[15], 14, " Trigger point on the input signal (in volts)=        ");
  put(text[15], 62, "2");
  put(text[17], 14, " Resistor tolerance (1, 5, or 10)=                    ");
  put(text[17], 50, "5");
  put(text[18], 14, " Press <ENTER> and computer defualts to 1%.           ");
  put(text[24], 1,
      "       Provide the required parameters then <ENTER>;     <M> for MAIN MENU      ");
  for (int row = 0; row < 25; ++row) EXPECT_EQ(s.text[row], text[row]) << "row " << row + 1;

  // Colours per cell: c black on cyan, w black on white, B bright white on blue.
  std::vector<std::string> colours(25, std::string(80, 'c'));
  colours[0] = colours[23] = colours[24] = std::string(80, 'B');
  put(colours[5], 14, std::string(54, 'B'));
  for (int row = 7; row <= 20; ++row) put(colours[row - 1], 14, std::string(54, 'w'));
  put(colours[7], 50, std::string(11, 'B'));
  put(colours[9], 56, std::string(9, 'B'));
  put(colours[11], 45, std::string(5, 'B'));
  put(colours[15], 61, std::string(4, 'B'));
  put(colours[17], 49, std::string(4, 'B'));
  for (int row = 0; row < 25; ++row) {
    std::string fg, bg;
    for (char c : colours[row]) {
      fg += c == 'B' ? 'F' : '0';
      bg += c == 'B' ? '1' : c == 'w' ? '7' : '3';
    }
    EXPECT_EQ(s.fg[row], fg) << "row " << row + 1;
    EXPECT_EQ(s.bg[row], bg) << "row " << row + 1;
  }
}

TEST(FormGolden, NoninvertingSubtitle) {
  FormRun run("", 2);
  EXPECT_EQ(run.panel(6), "                      NONINVERTING                    ");
  // Only the first prompt's rows are drawn yet.
  EXPECT_EQ(run.text().cell(10, 14).bg, 3);
  EXPECT_EQ(run.cursor(), "8,51");
}

}  // namespace
}  // namespace kelvoran::testing
