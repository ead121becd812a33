// The design the page shows, as the text and the files kelvoran-design makes
// of it, handed to the page beside the screens.
#pragma once

#include <array>
#include <string>

#include "ports/Drive.h"
#include "present/TriggerKinds.h"
#include "screen/TextScreen.h"

namespace kelvoran {

// The form's entries as the text screen last showed them while the form was
// on it: the trigger type by the form's subtitle, and the five entries'
// texts in the form's order.
struct FormEntries {
  const TriggerKind* kind = nullptr;
  std::array<std::string, 5> texts;

  // Takes the entries from the text screen when it shows the form.
  void note(const TextScreen& text);
};

// Once a result page is shown: designs the form's last entries again as
// kelvoran-design does and tells the page its link's values, the text and
// JSON reports, the loop's and the ideal wave's SVGs and the SPICE deck.
// Tells nothing when the entries make no design (a value file that fails).
void tellResult(const FormEntries& entries, Drive& drive);

}  // namespace kelvoran
