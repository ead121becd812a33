// The displays the core draws into, and which of them is shown.
#pragma once

#include <cstdint>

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

  // Which display is shown and how far it and the side panel have changed:
  // a device presents again only when this differs from what it showed.
  struct Shown {
    bool page = false;
    std::uint64_t revision = 0;      // of the text screen or the page
    std::uint64_t sideRevision = 0;  // of the side panel, while the page shows
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  Shown shown() const {
    if (pageShown()) return Shown{true, page.revision(), side.revision()};
    return Shown{false, text.revision(), 0};
  }
  // The text grid of the display shown: its cursor and input cursor.
  const TextGrid& shownGrid() const {
    return pageShown() ? static_cast<const TextGrid&>(page) : static_cast<const TextGrid&>(text);
  }
};

}  // namespace kelvoran
