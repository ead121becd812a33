// The side panel in a terminal: right of the page where the terminal has 40
// columns to spare, nowhere in a narrower one, and never a change inside the
// page's own columns. The painter's frames go through the renderer into
// libvterm.
#include <gtest/gtest.h>

#include <string>

#include "TerminalEmulator.h"
#include "platform/terminal/FrameRenderer.h"
#include "platform/terminal/TerminalPainter.h"
#include "tests/support/PageRun.h"

namespace kelvoran {
namespace {

// The result page waiting for its Enter, with a panel of a few rows.
struct PanelPage {
  testing::PageRun run{testing::plainDesign(1)};
  PanelPage(bool withPanel) {
    run.drawSchematic();
    run.showPanel();
    if (!withPanel) return;
    run.screens->side.print(1, 2, "DESIGN CHECK", 14);
    run.screens->side.print(3, 2, "Vth", 15);
    run.screens->side.print(3, 10, "+.54 V", 14, 1);
  }
};

// What an emulator of `rows` by `columns` shows of the screens.
class Shown {
 public:
  Shown(const Screens& screens, int rows, int columns) : emulator_(rows, columns) {
    TerminalCodes codes;
    FrameRenderer renderer(codes);
    TerminalPainter painter(true, codes.colorCount());
    emulator_.feed(renderer.render(painter.paint(screens, rows, columns)));
  }
  // A cell as text, background and foreground, e.g. "V/0/11".
  std::string cell(int row, int column) const {
    VTermScreenCell c = emulator_.cell(row - 1, column - 1);
    std::string text = c.chars[0] == 0     ? " "
                       : c.chars[0] < 0x80 ? std::string(1, static_cast<char>(c.chars[0]))
                                           : "U+" + std::to_string(c.chars[0]);
    return text + "/" + std::to_string(colorIndex(c.bg)) + "/" +
           (text == " " ? "" : std::to_string(colorIndex(c.fg)));
  }
  std::string text(int row, int column, int length) const {
    std::string out;
    for (int at = column; at < column + length; ++at) {
      VTermScreenCell c = emulator_.cell(row - 1, at - 1);
      out += c.chars[0] && c.chars[0] < 0x80 ? static_cast<char>(c.chars[0]) : ' ';
    }
    return out;
  }

 private:
  Emulator emulator_;
};

class TerminalSidePanel : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(type_.ok()); }
  TerminalType type_{"xterm-256color"};
};

TEST_F(TerminalSidePanel, StandsRightOfThePageAndLeavesThePageAsItIs) {
  PanelPage plain(false);
  PanelPage panel(true);
  Shown narrow(*plain.run.screens, 30, 80);
  Shown wide(*panel.run.screens, 30, 120);
  EXPECT_EQ(wide.text(1, 82, 12), "DESIGN CHECK");
  EXPECT_EQ(wide.cell(1, 82), "D/0/11");  // yellow on black
  EXPECT_EQ(wide.text(3, 82, 3), "Vth");
  EXPECT_EQ(wide.cell(3, 91), "./4/11");  // yellow on blue, terminal numbering
  for (int row = 1; row <= 30; ++row)
    for (int column = 1; column <= 80; ++column)
      ASSERT_EQ(wide.cell(row, column), narrow.cell(row, column)) << row << "," << column;
}

TEST_F(TerminalSidePanel, NarrowerTerminalsShowNothingBesideThePage) {
  PanelPage plain(false);
  PanelPage panel(true);
  for (int columns : {80, 100, 119}) {
    Shown without(*plain.run.screens, 30, columns);
    Shown with(*panel.run.screens, 30, columns);
    for (int row = 1; row <= 30; ++row)
      for (int column = 1; column <= columns; ++column)
        ASSERT_EQ(with.cell(row, column), without.cell(row, column))
            << columns << " columns: " << row << "," << column;
  }
}

// The panel comes first: 199 columns leave too few for the page's detail
// beside it, 200 take both.
TEST_F(TerminalSidePanel, DetailIsChosenFromTheColumnsLeftBesideThePanel) {
  PanelPage panel(true);
  Shown justShort(*panel.run.screens, 60, 199);
  EXPECT_EQ(justShort.text(1, 82, 12), "DESIGN CHECK");
  EXPECT_EQ(justShort.text(1, 21, 4), "YOLT");
  Shown both(*panel.run.screens, 60, 200);
  EXPECT_EQ(both.text(1, 162, 12), "DESIGN CHECK");
  EXPECT_EQ(both.text(1, 41, 8), "YOLT - I");
  EXPECT_EQ(TerminalPainter::pageScale(*panel.run.screens, 60, 199), 1);
  EXPECT_EQ(TerminalPainter::pageScale(*panel.run.screens, 60, 200), 2);
}

// The largest size a terminal can report: the frame keeps only the cells it
// draws (the page in its finest detail and the panel), and the renderer
// sends them and one clearing of the rest.
TEST_F(TerminalSidePanel, HugeTerminalCostsNoMoreThanWhatItShows) {
  PanelPage panel(true);
  TerminalCodes codes;
  TerminalPainter painter(true, codes.colorCount());
  TerminalFrame frame = painter.paint(*panel.run.screens, 65535, 65535);
  EXPECT_EQ(frame.terminalRows, 65535);
  EXPECT_EQ(frame.terminalColumns, 65535);
  EXPECT_EQ(frame.rowCount, 30 * 4);
  EXPECT_EQ(frame.columnCount, 80 * 4 + 40);
  EXPECT_EQ(frame.cells.size(), 120u * 360u);
  FrameRenderer renderer(codes);
  EXPECT_LT(renderer.render(frame).size(), 200000u);
  EXPECT_EQ(renderer.render(frame), "");
}

}  // namespace
}  // namespace kelvoran
