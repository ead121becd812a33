// The parameter checks against hand-worked limits, with the form's texts.
#include "entry/ParameterChecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace kelvoran {
namespace {

const OpAmpProfile& ne531n = OpAmpProfiles[0];
const OpAmpProfile& op42fz = OpAmpProfiles[1];

constexpr std::string_view again = " Press <ENTER> to try again.";
constexpr std::string_view agian = " Press <ENTER> to try agian.";

struct ChecksCase {
  const char* name;
  std::function<std::optional<CheckFailure>()> check;
  const char* message;  // nullptr: accepted
  std::string_view waitLine;
  bool blankRowFirst = false;
};

void PrintTo(const ChecksCase& c, std::ostream* os) {
  *os << c.name;
}

const ChecksCase checksCases[] = {
    {"FrequencyNegative", [] { return checkFrequency(-1); },
     " Frequency must be positive.                     ", again},
    {"FrequencyZero", [] { return checkFrequency(0); },
     " Frequeny must be greater then zero.              ", again},
    {"FrequencyAboveTheRange", [] { return checkFrequency(112000008); },
     " Frequency is out of design range.                ", again},
    {"FrequencyAtTheTopOfTheRange", [] { return checkFrequency(112000000); }, nullptr, {}},
    {"InputNegative", [] { return checkInputSignal(-1, ne531n); },
     " The input signal must be a positive value.          ", agian},
    {"InputZero", [] { return checkInputSignal(0, ne531n); },
     " The input signal can not be 0.                      ", again},
    {"InputAboveTheNe531n", [] { return checkInputSignal(42.5f, ne531n); },
     " Can not be greater then 42 volts pk-pk.            ", again},
    {"InputAtTheNe531nLimit", [] { return checkInputSignal(42, ne531n); }, nullptr, {}},
    {"InputAboveTheOp42fz", [] { return checkInputSignal(35.5f, op42fz); },
     " Can not be greater then 35 volts pk-pk.            ", again},
    {"SupplyNegative", [] { return checkSupply(-1, ne531n, 5); },
     " You must enter a positive value.                  ", again},
    {"SupplyZero", [] { return checkSupply(0, ne531n, 5); },
     " Supply voltage can not be less then 5 Vdc.  ", again},
    {"SupplyAboveTheRange", [] { return checkSupply(20.5f, op42fz, 16.5f); },
     " Supply voltage can not be more then 20 Vdc.  ", again},
    {"SupplyAtEitherEnd", [] { return checkSupply(16.5f, op42fz, 16.5f); }, nullptr, {}},
    {"TriggerNegative", [] { return checkTriggerPoint(-1, 10); },
     " Trigger point must be a positive value.           ", agian},
    {"TriggerZero", [] { return checkTriggerPoint(0, 10); },
     " The trigger point can't be 0.                     ", agian},
    {"TriggerAboveHalfTheInput", [] { return checkTriggerPoint(5.1f, 10); },
     " The trigger point can't be more then 5 volts.", agian, true},
    {"TriggerAtHalfTheInput", [] { return checkTriggerPoint(5, 10); }, nullptr, {}},
};

class ParameterChecks : public ::testing::TestWithParam<ChecksCase> {};

INSTANTIATE_TEST_SUITE_P(Checks, ParameterChecks, ::testing::ValuesIn(checksCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ParameterChecks, GiveTheFirstFailingCheckWithTheFormsTexts) {
  const ChecksCase& c = GetParam();
  const std::optional<CheckFailure> failure = c.check();
  if (!c.message) {
    EXPECT_FALSE(failure) << failure->message;
    return;
  }
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message, c.message);
  EXPECT_EQ(failure->waitLine, c.waitLine);
  EXPECT_EQ(failure->blankRowFirst, c.blankRowFirst);
}

}  // namespace
}  // namespace kelvoran
