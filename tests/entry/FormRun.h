// A run of the parameter form on a fresh record, for the form's tests.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "entry/ParameterForm.h"
#include "model/Session.h"
#include "platform/scripted/ScriptedDevice.h"
#include "present/TriggerKinds.h"
#include "tests/support/NoDrive.h"

namespace kelvoran::testing {

// One run of the parameter form on a fresh record, fed with typed keys. When
// the keys run out while the form waits, the run stops there and the screen
// shows that moment.
struct FormRun {
  std::unique_ptr<Screens> screens = std::make_unique<Screens>();
  NoDrive drive;
  ScriptedDevice device;
  Session session;
  bool returned = false;  // enterParameters came back (completed or left for the menu)

  FormRun(std::string_view keysTyped, double selection = 1)
      : device(*screens, typed(keysTyped)), session{DesignRecord{}, *screens, device, drive} {
    session.record.selection = selection;
    try {
      enterParameters(session, triggerKindChosen(selection)->formSubtitle);
      returned = true;
    } catch (const ProgramEnd& end) {
      if (end.reason != ProgramEnd::Reason::ScriptEnded) throw;
    }
  }

  const DesignRecord& record() const { return session.record; }
  const TextScreen& text() const { return screens->text; }

  // What a row shows from column 14 on, `width` characters of the panel.
  std::string panel(int row, std::size_t width = 54) const {
    return text().rowText(row).substr(13, width);
  }
  // The cursor of the line input the form waits at, as "row,column".
  std::string cursor() const {
    return std::to_string(text().cursorRow()) + "," + std::to_string(text().cursorColumn());
  }
};

// The answers that take the form to each prompt with a plain NE531N design.
inline constexpr std::string_view toInputSignal = "1000\n";
inline constexpr std::string_view toSupply = "1000\n10\n";
inline constexpr std::string_view toTriggerPoint = "1000\n10\n15\n";
inline constexpr std::string_view toTolerance = "1000\n10\n15\n2\n";

// Blanks padding a reason to the panel's 54 columns.
inline std::string padded(std::string_view text) {
  std::string out(text);
  out.resize(54, ' ');
  return out;
}

}  // namespace kelvoran::testing
