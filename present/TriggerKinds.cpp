// The table of trigger types.
#include "present/TriggerKinds.h"

#include "present/InvertingSchematic.h"
#include "present/NoninvertingSchematic.h"

namespace kelvoran {

const std::array<TriggerKind, 2> triggerKinds{{
    {
        .menuChoice = 1,
        .menuItem = "Inverting Schmitt Trigger.",
        .name = "inverting",
        .formSubtitle = "                       INVERTING                      ",
        .pageTitle =
            "                    YOLT - INVERTING SCHMITT TRIGGER OP-AMP                     ",
        .circuit = invertingCircuit,
        .schematic = schematics::invertingSteps,
        .schematicParts = schematics::invertingParts,
    },
    {
        .menuChoice = 2,
        .menuItem = "Noninverting Schmitt Trigger.",
        .name = "noninverting",
        .formSubtitle = "                      NONINVERTING                    ",
        .pageTitle =
            "                   YOLT - NONINVERTING SCHMITT TRIGGER OP-AMP                   ",
        .circuit = noninvertingCircuit,
        .schematic = schematics::noninvertingSteps,
        .schematicParts = schematics::noninvertingParts,
    },
}};

double endChoice() {
  return triggerKinds.back().menuChoice + 1;
}

const TriggerKind* triggerKindChosen(double menuChoice) {
  for (const TriggerKind& kind : triggerKinds) {
    if (kind.menuChoice == menuChoice) return &kind;
  }
  return nullptr;
}

const TriggerKind* triggerKindNamed(std::string_view name) {
  for (const TriggerKind& kind : triggerKinds) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

}  // namespace kelvoran
