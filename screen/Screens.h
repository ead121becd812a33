#pragma once

#include "GraphicsPage.h"
#include "SidePanel.h"
#include "TextScreen.h"

namespace kelvoran {

// The two displays of the system: the text screen, and the graphics page that
// takes its place while a result is shown, with the panel that a wide display
// shows beside the page.
struct Screens {
  TextScreen text;
  GraphicsPage page;
  SidePanel side;

  // Makes the text screen the display. Coming from the graphics page, every
  // text cell becomes a blank and the page's contents are discarded.
  void showTextScreen() {
    if (!page.isOpen()) return;
    page.close();
    side.clear();
    text.blankAll();
  }
  bool pageShown() const { return page.isOpen(); }
};

}  // namespace kelvoran
