// Step one of a frame's journey, for the side panel: its cells copied into
// the frame right of the page.
#pragma once

#include "platform/terminal/TerminalFrame.h"
#include "screen/Screens.h"

namespace kelvoran {

// The columns a terminal needs for the side panel beside the page's 80.
inline constexpr int sidePanelTerminalColumns = TextGrid::columns + SidePanel::columns;

// True when a terminal of `columns` shows the side panel: the page is shown,
// the panel holds something and the terminal has its 40 columns right of the
// page's 80.
bool sidePanelShown(const Screens& screens, int columns);

// Writes the side panel's 40 by 30 cells into a frame, its row 1 at the
// frame's row 0 and its column 1 at the frame's column `left`, in the
// terminal's characters (UTF-8 or not) and colours; what lies outside the
// frame is left out. For any presentation that puts the panel beside the page
// (symbols or an image).
void paintSidePanel(TerminalFrame& frame, const SidePanel& panel, int left, bool utf8,
                    int colorCount);

}  // namespace kelvoran
