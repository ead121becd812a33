// The design each result page shows, for the page: the form's entries, from
// which the site's reports module (WebReports.cpp) makes the text and the
// files kelvoran-design makes.
#pragma once

#include <array>
#include <string>

#include "entry/FormFields.h"
#include "present/TriggerKinds.h"
#include "screen/TextScreen.h"

namespace kelvoran {

// The form's entries as the text screen last showed them while the form was
// on it: the trigger type by the form's subtitle, and the five entries'
// texts in the form's order.
struct FormEntries {
  const TriggerKind* kind = nullptr;
  std::array<std::string, formFields.size()> texts;

  // Takes the entries from the text screen when it shows the form.
  void note(const TextScreen& text);
};

// Tells the page the design of the result page just shown: the trigger
// type's name and the five entries. Tells nothing before any form.
void tellDesign(const FormEntries& entries);

}  // namespace kelvoran
