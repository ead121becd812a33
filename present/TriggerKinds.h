// The trigger types kelvoran designs, one row each: everything that differs
// between them, from the menu choice to the schematic.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "design/TriggerCircuit.h"
#include "present/DrawingStep.h"

namespace kelvoran {

struct TriggerKind {
  double menuChoice;              // the main menu's choice that designs it
  std::string_view menuItem;      // what the main menu's line offers after "(1) "
  std::string_view name;          // "inverting", as kelvoran-design names it
  std::string_view formSubtitle;  // the form's row 6, from column 14
  std::string_view pageTitle;     // the result page's row 1
  // Which target each resistor takes, the trip point and the loop's direction.
  const TriggerCircuit& circuit;
  // The schematic with its frame and value box, step by step from opening
  // the page, and the parts among the steps drawn in symbols as one.
  std::span<const DrawingStep> schematic;
  std::span<const SchematicPart> schematicParts;
};

// The inverting trigger (menu choice 1), then the noninverting one (2).
extern const std::array<TriggerKind, 2> triggerKinds;

// The main menu's choice after the trigger types': it ends the program.
double endChoice();

// The trigger type a menu choice designs, compared exactly; none for any
// other choice.
const TriggerKind* triggerKindChosen(double menuChoice);

// The trigger type of that name, or none.
const TriggerKind* triggerKindNamed(std::string_view name);

}  // namespace kelvoran
