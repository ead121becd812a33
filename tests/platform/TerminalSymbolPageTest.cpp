// The result page in symbols as a terminal shows it: read back from libvterm,
// its schematic has no line symbol whose arm ends in a blank, no block, and
// the terminals, junctions and labels of its circuit.
#include <gtest/gtest.h>

#include <sstream>

#include "screen/TypedText.h"
#include "tests/support/LooseArms.h"
#include "tests/support/VtermSession.h"

namespace kelvoran::testing {
namespace {

struct PageCase {
  const char* name;
  const char* selection;  // typed at the menu
  int rows;
  int columns;
  int scale;  // terminal cells a side for each page cell
};

void PrintTo(const PageCase& c, std::ostream* os) {
  *os << c.name;
}

char32_t symbolOf(const VtermSession& s, int row, int column) {
  const std::string text = s.cell(row, column).text;
  std::size_t at = 0;
  return text.empty() ? U' ' : decodeUtf8(text, at);
}

class TerminalSymbolPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(TerminalSymbolPage, SchematicHasNoLooseEndsAndShowsItsParts) {
  const PageCase& c = GetParam();
  VtermOptions options;
  options.rows = c.rows;
  options.columns = c.columns;
  VtermSession s(options);
  const std::string entries[] = {
      "\r", std::string(c.selection) + "\r", "1000\r", "10\r", "15\r", "2\r", "5\r"};
  for (const std::string& entry : entries) {
    ASSERT_TRUE(s.waitUntil([&] { return s.cursorVisible(); })) << s.screenText();
    s.settle(50ms);
    s.type(entry);
  }
  ASSERT_TRUE(s.waitUntil([&] {
    return s.screenText().find("Press <ENTER> to return to the MAIN MENU.") != std::string::npos &&
           s.cursorVisible();
  })) << s.screenText();
  s.settle();
  const int pageRows = 30 * c.scale;
  const int pageColumns = 80 * c.scale;
  auto at = [&](int row, int column) { return symbolOf(s, row + 1, column + 1); };
  EXPECT_EQ(looseArms(pageRows, pageColumns, at), "") << s.screenText();
  std::ostringstream blocks;
  int rings = 0, dots = 0, slants = 0;
  for (int row = 0; row < pageRows; ++row) {
    for (int column = 0; column < pageColumns; ++column) {
      const char32_t symbol = at(row, column);
      if (symbol >= U'▀' && symbol <= U'▟') blocks << " (" << row + 1 << "," << column + 1 << ")";
      rings += symbol == U'○';
      dots += symbol == U'●';
      slants += symbol == U'╱' || symbol == U'╲';
    }
  }
  EXPECT_EQ(blocks.str(), "") << s.screenText();
  EXPECT_EQ(rings, 4) << "Vin, Vout and the two supplies\n" << s.screenText();
  EXPECT_EQ(dots, 2) << "the output and the divider's or input's junction\n" << s.screenText();
  EXPECT_GE(slants, 2 * 4 + 2) << "two zigzags and the amplifier's sides\n" << s.screenText();
  for (const char* label : {"+Vcc", "-Vee", "Vin", "Vout", "IC1", "R1", "R2"})
    EXPECT_NE(s.screenText().find(label), std::string::npos) << label << "\n" << s.screenText();
  // The frame is a box of line symbols around the drawing.
  EXPECT_EQ(at(c.scale, 0), U'┌');
  EXPECT_EQ(at(c.scale, pageColumns - 1), U'┐');
  EXPECT_EQ(at(29 * c.scale - 1, 0), U'└');
  EXPECT_EQ(at(29 * c.scale - 1, pageColumns - 1), U'┘');
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TerminalSymbolPage,
    ::testing::Values(PageCase{"Inverting80x30", "1", 30, 80, 1},
                      PageCase{"Noninverting80x30", "2", 30, 80, 1},
                      PageCase{"InvertingBesideThePanel120x30", "1", 30, 120, 1},
                      PageCase{"NoninvertingInDetail200x60", "2", 60, 200, 2}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvoran::testing
