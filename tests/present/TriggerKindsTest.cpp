// The table of trigger types: each found by its menu choice and its name,
// with texts the width of the rows they fill and a schematic whose parts are
// rows of its own steps.
#include "present/TriggerKinds.h"

#include <gtest/gtest.h>

namespace kelvoran::testing {
namespace {

TEST(TriggerKinds, EachIsFoundByItsMenuChoiceAndItsName) {
  for (const TriggerKind& kind : triggerKinds) {
    EXPECT_EQ(triggerKindChosen(kind.menuChoice), &kind) << kind.name;
    EXPECT_EQ(triggerKindNamed(kind.name), &kind) << kind.name;
    EXPECT_EQ(kind.formSubtitle.size(), 54u) << kind.name;
    EXPECT_EQ(kind.pageTitle.size(), 80u) << kind.name;
  }
  EXPECT_EQ(triggerKindChosen(1)->name, "inverting");
  EXPECT_EQ(triggerKindChosen(2)->name, "noninverting");
}

// The menu offers the types in the table's order, numbered from 1, and the
// end after them.
TEST(TriggerKinds, ChoicesCountFromOneInTheTablesOrderAndTheEndComesLast) {
  double expected = 1;
  for (const TriggerKind& kind : triggerKinds) {
    EXPECT_EQ(kind.menuChoice, expected) << kind.name;
    ++expected;
  }
  EXPECT_EQ(endChoice(), expected);
  EXPECT_EQ(endChoice(), 3);
  EXPECT_EQ(triggerKindChosen(endChoice()), nullptr);
}

// A part whose rows lie outside its schematic's table, or overlap another's,
// would trace the wrong strokes as its symbol.
TEST(TriggerKinds, EachSchematicOpensThePageAndItsPartsAreRowsOfItsOwnSteps) {
  for (const TriggerKind& kind : triggerKinds) {
    ASSERT_FALSE(kind.schematic.empty()) << kind.name;
    EXPECT_EQ(kind.schematic.front().operation, DrawingOperation::open) << kind.name;
    ASSERT_FALSE(kind.schematicParts.empty()) << kind.name;
    int before = 1;  // the page's opening is no part
    for (const SchematicPart& part : kind.schematicParts) {
      EXPECT_GT(part.firstRow, before) << kind.name;
      EXPECT_LE(part.firstRow, part.lastRow) << kind.name;
      EXPECT_LE(part.lastRow, static_cast<int>(kind.schematic.size())) << kind.name;
      before = part.lastRow;
    }
  }
}

TEST(TriggerKinds, NoneForAnyOtherChoiceOrName) {
  for (double choice : {0.0, 3.0, 1.5, -1.0, 2.0000000001}) {
    EXPECT_EQ(triggerKindChosen(choice), nullptr) << choice;
  }
  for (const char* name : {"", "Inverting", "invert", "inverting "}) {
    EXPECT_EQ(triggerKindNamed(name), nullptr) << name;
  }
}

}  // namespace
}  // namespace kelvoran::testing
