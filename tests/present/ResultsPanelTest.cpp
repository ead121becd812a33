// The results panel on the page: the design's values, their units, the
// title and the prompt.
#include <gtest/gtest.h>

#include <map>

#include "app/Program.h"
#include "platform/drive/DriveFolder.h"
#include "tests/support/PageRun.h"

namespace kelvoran::testing {
namespace {

constexpr int yellow = 14;
constexpr std::string_view prompt = " Press <ENTER> to return to the MAIN MENU. ";

// A design shown on its schematic, the panel stopped at its prompt.
struct Panel {
  PageRun run;
  bool returned;
  explicit Panel(DesignRecord record, std::string_view keys = "") : run(std::move(record), keys) {
    run.drawSchematic();
    returned = run.showPanel();
  }
  const GraphicsPage& page() const { return run.page(); }
  // The 13 cells of the value column (10 to 22) on a row.
  std::string values(int row) const { return pageText(page(), row, 10, 13); }
  // The 6 cells of the label column (3 to 8) on a row.
  std::string label(int row) const { return pageText(page(), row, 3, 6); }
};

// A UTF-8 text padded with blanks to `width` cells.
std::string padded(std::string_view text, std::size_t width = 13) {
  std::string out(text);
  std::size_t cells = 0;
  for (char c : out) cells += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  if (cells < width) out.append(width - cells, ' ');
  return out;
}

TEST(ResultsPanel, PrintsTheDesignInTheValueBoxInYellow) {
  Panel panel(plainDesign(1));
  ASSERT_FALSE(panel.returned);
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"R1    ", " 4.7 KΩ"},    {"R2    ", " 22 KΩ"},     {"IC1   ", " NE531N"},
      {"Vout  ", " 26 Vpk-pk"}, {"Vin   ", " 10 Vpk-pk"}, {"Vcc/ee", "+- 15 Volts"},
      {"Trig  ", " 2 Volts"},   {"Freq  ", " 1 kHz"},
  };
  for (int i = 0; i < 8; ++i) {
    const int row = 19 + i;
    EXPECT_EQ(panel.label(row), rows[i].first) << "row " << row;
    EXPECT_EQ(panel.values(row), padded(rows[i].second)) << "row " << row;
    EXPECT_EQ(readCell(panel.page(), row, 3).ink, yellow) << "row " << row;
    EXPECT_EQ(readCell(panel.page(), row, 11).ink, yellow) << "row " << row;
  }
  // Nothing is printed in column 9: the divider shows between label and value.
  for (int y = 280; y <= 420; ++y) EXPECT_EQ(panel.page().pixel(65, y), 15) << "divider at y " << y;
}

struct ResistorCase {
  float ohms;
  const char* shown;  // from column 10
  float stored;       // the field afterwards
};

TEST(ResultsPanel, ScalesResistorsToKAndMByMultiplying) {
  const ResistorCase cases[] = {
      {998, " 998 Ω", 998},
      {999, " .9990001 KΩ", 999.0f * 0.001f},  // the single product is .99900007
      {4700, " 4.7 KΩ", 4700.0f * 0.001f},
      {999999, " 999.999 KΩ", 999999.0f * 0.001f},
      {1000000, " 1 MΩ", 1.0f},
      {1500000, " 1.5 MΩ", 1500000.0f * 0.000001f},
      {22100000, " 2.21E+07 Ω", 22100000},
  };
  for (const ResistorCase& c : cases) {
    DesignRecord record = plainDesign(1);
    record.r1 = c.ohms;
    record.r2 = c.ohms;
    Panel panel(record);
    EXPECT_EQ(panel.values(19), padded(c.shown)) << "R1 of " << c.ohms;
    EXPECT_EQ(panel.values(20), padded(c.shown)) << "R2 of " << c.ohms;
    EXPECT_EQ(panel.run.record().r1, c.stored) << "R1 of " << c.ohms;
    EXPECT_EQ(panel.run.record().r2, c.stored) << "R2 of " << c.ohms;
  }
  // A product, not a quotient: 999 / 1000 in single precision is another number.
  ASSERT_NE(999.0f * 0.001f, 999.0f / 1000.0f);
}

struct FrequencyCase {
  float hertz;
  const char* shown;  // from column 10
  float stored;
};

TEST(ResultsPanel, ScalesTheFrequencyToKHzAndMHz) {
  const FrequencyCase cases[] = {
      {999, " 999 Hz", 999},
      {1000, " 1 kHz", 1},
      {12000, " 12 kHz", 12000.0f * 0.001f},
      {1000000, "  1 MHz", 1},  // MHz values start at column 11
      {112000000, "  112 MHz", 112000000.0f * 0.000001f},
      {380000000, " 3.8E+08 Hz", 380000000},
  };
  for (const FrequencyCase& c : cases) {
    DesignRecord record = plainDesign(2);
    record.freq = c.hertz;
    Panel panel(record);
    EXPECT_EQ(panel.values(26), padded(c.shown)) << c.hertz << " Hz";
    EXPECT_EQ(panel.run.record().freq, c.stored) << c.hertz << " Hz";
  }
}

TEST(ResultsPanel, SupplyLabelFollowsTheOpAmp) {
  const std::pair<const char*, const char*> cases[] = {
      {"NE531N", "Vcc/ee"}, {"OP-42FZ", "Vdd/ss"}, {"ne531n", "Vdd/ss"}};
  for (auto [ic1, label] : cases) {
    DesignRecord record = plainDesign(1);
    record.ic1 = ic1;
    Panel panel(record);
    EXPECT_EQ(panel.label(24), label) << ic1;
    EXPECT_EQ(pageText(panel.page(), 21, 11, 8), padded(ic1, 8)) << ic1;
  }
}

TEST(ResultsPanel, TitleFollowsTheSelection) {
  const std::string inverting =
      "                    YOLT - INVERTING SCHMITT TRIGGER OP-AMP                     ";
  const std::string noninverting =
      "                   YOLT - NONINVERTING SCHMITT TRIGGER OP-AMP                   ";
  DesignRecord one = plainDesign(1);
  one.ic1 = "OP-42FZ";
  EXPECT_EQ(pageText(Panel(one).page(), 1, 1, 80), inverting);
  EXPECT_EQ(pageText(Panel(plainDesign(2)).page(), 1, 1, 80), noninverting);
  EXPECT_EQ(readCell(Panel(plainDesign(2)).page(), 1, 21).ink, yellow);

  // Any other selection prints no title: row 1 stays black.
  DesignRecord other = plainDesign(2);
  other.selection = 7;
  Panel untitled(other);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < GraphicsPage::width; ++x) ASSERT_EQ(untitled.page().pixel(x, y), 0);
  }
}

TEST(ResultsPanel, WaitsAtThePromptOnRowThirtyAndReturnsOnEnter) {
  Panel waiting(plainDesign(1));
  EXPECT_FALSE(waiting.returned);
  EXPECT_EQ(pageText(waiting.page(), 30, 20, 43), prompt);
  EXPECT_EQ(pageText(waiting.page(), 30, 1, 19), std::string(19, ' '));
  EXPECT_EQ(waiting.page().cursorRow(), 30);
  EXPECT_EQ(waiting.page().cursorColumn(), 63);
  EXPECT_TRUE(waiting.page().inputCursorVisible());

  Panel answered(plainDesign(1), "anything\n");
  EXPECT_TRUE(answered.returned);
  EXPECT_EQ(answered.run.device.keysLeft(), 0u);
  EXPECT_TRUE(answered.run.screens->pageShown());
}

TEST(ResultsPanel, DoesNothingWhenTheUserWentBackToTheMenu) {
  DesignRecord record = plainDesign(1);
  record.menuFlag = "TRUE";
  PageRun run(record, "\n");
  EXPECT_TRUE(run.showPanel());
  EXPECT_EQ(run.device.keysLeft(), 1u);
  EXPECT_EQ(run.page().revision(), 0u);
  EXPECT_FALSE(run.screens->pageShown());
  EXPECT_EQ(run.record().r1, 4700);
  EXPECT_EQ(run.record().freq, 1000);
}

TEST(ResultsPanel, LongNumberRunsPastTheBoxOnBlackCells) {
  DesignRecord record = plainDesign(1);
  record.vout = 12345678;
  Panel panel(record);
  EXPECT_EQ(pageText(panel.page(), 22, 10, 20), " 1.234568E+07 Vpk-pk");
  // Column 23 (x 176-183) holds the blank after the number, over the box's
  // right edge at x 180.
  const CellReading blank = readCell(panel.page(), 22, 23);
  EXPECT_EQ(blank.code, ' ');
  EXPECT_EQ(panel.page().pixel(180, 21 * 16 + 5), 0);
  EXPECT_EQ(panel.page().pixel(180, 20 * 16 + 5), 15);
}

TEST(ResultsPanel, ShowsTheComputedDesignAndEnterBringsBackTheMainMenu) {
  const std::string script = "\n1\n1000\n10\n15\n2\n5\n\n3\n";
  const std::size_t panelWait = typed("\n1\n1000\n10\n15\n2\n5\n").size();
  Screens screens;
  ScriptedDevice device(screens, typed(script));
  DriveFolder drive(KELVORAN_BUNDLED_DRIVE_C);
  std::map<std::size_t, std::string> shown;  // key index -> page title, or the text screen's row 1
  device.onWait = [&](const Screens& s, std::size_t index) {
    shown[index] = s.pageShown()
                       ? "page:" + pageText(s.page, 1, 1, 80) + pageText(s.page, 21, 11, 6)
                       : "text:" + s.text.rowText(1);
  };
  EXPECT_EQ(runProgram(screens, device, drive).reason, ProgramEnd::Reason::Finished);
  EXPECT_EQ(shown.at(panelWait),
            "page:                    YOLT - INVERTING SCHMITT TRIGGER OP-AMP                     "
            "NE531N");
  EXPECT_EQ(
      shown.at(panelWait + 1),
      "text:                         YOLT - SCHMITT TRIGGER OP-AMP                          ");
}

}  // namespace
}  // namespace kelvoran::testing
