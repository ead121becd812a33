// A run of a schematic and its results panel on fresh screens, and reading
// the page's text cells back.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/Session.h"
#include "platform/scripted/ScriptedDevice.h"
#include "present/ResultPage.h"
#include "present/ResultsPanel.h"
#include "present/TriggerKinds.h"
#include "screen/Cp437.h"
#include "screen/Font.h"
#include "tests/support/NoDrive.h"
#include "tests/support/WorkedExample.h"

namespace kelvoran::testing {

// A session on fresh screens with a scripted keyboard, for running the
// schematic of a design and its results panel.
struct PageRun {
  std::unique_ptr<Screens> screens = std::make_unique<Screens>();
  NoDrive drive;
  ScriptedDevice device;
  Session session;

  explicit PageRun(DesignRecord record, std::string_view keysTyped = "")
      : device(*screens, typed(keysTyped)), session{std::move(record), *screens, device, drive} {}

  const GraphicsPage& page() const { return screens->page; }
  DesignRecord& record() { return session.record; }

  // The trigger type the record's selection chooses; none for any other.
  const TriggerKind* kind() const { return triggerKindChosen(session.record.selection); }

  // Draws the schematic of the record's trigger type (the noninverting one
  // for a selection of neither type).
  void drawSchematic() { kelvoran::drawSchematic(session, kind() ? *kind() : triggerKinds.back()); }

  // Runs the results panel with the trigger type's title (none for a
  // selection of neither type). True when it returned; false when it was
  // still waiting for a key as the script ran out, so the page shows that
  // moment.
  bool showPanel() {
    try {
      showResultsPanel(session, kind() ? kind()->pageTitle : std::string_view());
      return true;
    } catch (const ProgramEnd& end) {
      if (end.reason != ProgramEnd::Reason::ScriptEnded) throw;
      return false;
    }
  }
};

// A complete design as the computation leaves it, before the panel rescales.
inline DesignRecord plainDesign(double selection = 1) {
  DesignRecord r = workedExample("NE531N", 26, selection);
  r.vout = 26;
  r.r1Target = 4750;
  r.r2Target = 22500;
  r.r1 = 4700;
  r.r2 = 22000;
  return r;
}

// What a text cell of the page shows: the code page 437 code whose glyph its
// pixels form (glyph pixels in one colour, every other pixel black) and that
// colour; no code when the cell holds anything else. A blank cell reads as
// code 32 with no ink.
struct CellReading {
  std::optional<std::uint8_t> code;
  int ink = 0;
};

inline CellReading readCell(const GraphicsPage& page, int row, int column) {
  const int x0 = (column - 1) * GraphicsPage::cellWidth;
  const int y0 = (row - 1) * GraphicsPage::cellHeight;
  Glyph mask{};
  int ink = 0;
  for (int dy = 0; dy < GraphicsPage::cellHeight; ++dy) {
    for (int dx = 0; dx < GraphicsPage::cellWidth; ++dx) {
      const int colour = page.pixel(x0 + dx, y0 + dy);
      if (colour == 0) continue;
      if (ink != 0 && colour != ink) return {};
      ink = colour;
      mask[dy] = static_cast<std::uint8_t>(mask[dy] | (0x80 >> dx));
    }
  }
  // Printable ASCII first, so that a blank reads as 32 rather than 0 or 255.
  for (int pass = 0; pass < 2; ++pass) {
    for (int code = 0; code < 256; ++code) {
      const bool ascii = code >= 32 && code < 127;
      if (ascii != (pass == 0)) continue;
      if (glyph(static_cast<std::uint8_t>(code)) == mask) {
        return {static_cast<std::uint8_t>(code), ink};
      }
    }
  }
  return {};
}

// The text of `count` cells from a row and column, as UTF-8; a cell that holds
// no glyph reads as '#'.
inline std::string pageText(const GraphicsPage& page, int row, int column, int count) {
  std::string cp437;
  for (int c = column; c < column + count; ++c) {
    const CellReading cell = readCell(page, row, c);
    cp437 += cell.code ? static_cast<char>(*cell.code) : '#';
  }
  return cp437ToUtf8(cp437);
}

}  // namespace kelvoran::testing
