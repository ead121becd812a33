// The rows of the trigger-kind table as the cases of a parameterised suite:
// a suite instantiated over them covers a new row without being told.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "present/TriggerKinds.h"

namespace kelvoran {

inline void PrintTo(const TriggerKind* kind, std::ostream* os) {
  *os << kind->name;
}

namespace testing {

// Every trigger type, in the table's order.
inline std::vector<const TriggerKind*> everyTriggerKind() {
  std::vector<const TriggerKind*> kinds;
  for (const TriggerKind& kind : triggerKinds) kinds.push_back(&kind);
  return kinds;
}

// A case's name: the type's name ("inverting").
inline std::string triggerKindCaseName(const ::testing::TestParamInfo<const TriggerKind*>& info) {
  return std::string(info.param->name);
}

}  // namespace testing
}  // namespace kelvoran
