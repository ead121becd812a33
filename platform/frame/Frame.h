// The shown screen as palette colour dots, for the devices that show pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/Screens.h"

namespace kelvoran {

// The picture of the screen that is shown, one palette colour (0-15) per dot,
// 640 wide: 640 by 400 for the text screen (80 by 25 cells of 8 by 16 dots),
// 640 by 480 for the graphics page.
struct Frame {
  static constexpr int width = GraphicsPage::width;
  static constexpr int maxHeight = GraphicsPage::height;
  static constexpr int cellWidth = GraphicsPage::cellWidth;
  static constexpr int cellHeight = GraphicsPage::cellHeight;
  int height = 400;
  std::vector<std::uint8_t> colours = std::vector<std::uint8_t>(width * maxHeight);
};

// The picture of the side panel, one palette colour per dot: 40 by 30 cells
// of 8 by 16 dots, drawn as the page draws its text.
struct PanelFrame {
  static constexpr int width = SidePanel::columns * Frame::cellWidth;
  static constexpr int height = SidePanel::rows * Frame::cellHeight;
  std::vector<std::uint8_t> colours = std::vector<std::uint8_t>(width * height);
};

// Draws the side panel's cells into its frame.
void composePanel(const SidePanel& panel, PanelFrame& frame);

// Draws the shown screen into the frame; `blinkOn` tells whether blinking
// foregrounds and the line-input cursor show in this phase.
void composeFrame(const Screens& screens, bool blinkOn, Frame& frame);

// Draws one cell of the text screen into a frame of the text screen, with the
// line-input cursor when it stands there.
void composeTextCell(const TextScreen& text, int row, int column, bool blinkOn, Frame& frame);

// Cells of one row, from `first` to `last` column, whose look changes with
// the blink phase.
struct BlinkRun {
  int row = 1;
  int first = 1;
  int last = 1;
  friend bool operator==(const BlinkRun&, const BlinkRun&) = default;
};

// The runs of blinking cells of the shown text screen, and the cell of the
// line-input cursor as a run of its own when no blinking run holds it; none
// while the page is shown (the page draws its own cursor).
std::vector<BlinkRun> blinkRuns(const Screens& screens);

// Whether anything on the shown screen blinks: a blinking cell or the
// line-input cursor of the text screen.
bool somethingBlinks(const Screens& screens);

}  // namespace kelvoran
