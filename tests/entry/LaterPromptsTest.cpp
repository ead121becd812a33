// The prompts after the frequency: what each accepts, stores and refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FormRun.h"
#include "tests/support/Printers.h"

namespace kelvoran::testing {
namespace {

const std::string again = " Press <ENTER> to try again.";
const std::string agian = " Press <ENTER> to try agian.";

// Answers whose last entry passes its prompt's checks: the value is stored and
// the form waits in the next prompt's field.
struct Accepted {
  std::string answers;
  float DesignRecord::*field;
  float value;
  std::string nextField;
};

void PrintTo(const Accepted& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.answers);
}

class EntryAccepted : public ::testing::TestWithParam<Accepted> {};

TEST_P(EntryAccepted, StoresTheValueAndMovesOn) {
  const Accepted& c = GetParam();
  FormRun run(c.answers);
  EXPECT_FALSE(run.returned);
  EXPECT_EQ(run.record().*c.field, c.value);
  EXPECT_EQ(run.device.beeps(), 0);
  EXPECT_EQ(run.cursor(), c.nextField);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, EntryAccepted,
    ::testing::Values(Accepted{"1000\n42\n", &DesignRecord::vin, 42, "12,46"},
                      Accepted{"3000000\n35\n", &DesignRecord::vin, 35, "12,46"},
                      Accepted{"1000\n10\n11\n", &DesignRecord::vcc, 11, "16,62"},
                      Accepted{"1000\n10\n22\n", &DesignRecord::vcc, 22, "16,62"},
                      Accepted{"1000\n3.9\n5\n", &DesignRecord::vcc, 5, "16,62"},
                      Accepted{"3000000\n14\n16.5\n", &DesignRecord::vcc, 16.5f, "16,62"},
                      Accepted{"3000000\n15\n20\n", &DesignRecord::vcc, 20, "16,62"},
                      Accepted{"3000000\n0.4\n3\n", &DesignRecord::vcc, 3, "16,62"},
                      Accepted{"1000\n10\n15\n5\n", &DesignRecord::trig, 5, "18,50"},
                      Accepted{"1000\n3\n5\n1.5\n", &DesignRecord::trig, 1.5f, "18,50"}),
    [](const auto& info) { return caseName(info.param.answers); });

// Answers whose last entry fails a check: beep, the reason over the prompt's
// row, the wait line below it, where the run stops. A refused frequency
// chooses no op-amp.
struct Refused {
  std::string answers;
  int row;
  std::string message;
  std::string waitLine;
};

void PrintTo(const Refused& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.answers);
}

class EntryRefused : public ::testing::TestWithParam<Refused> {};

TEST_P(EntryRefused, ShowsTheReasonAndWaitsForEnter) {
  const Refused& c = GetParam();
  FormRun run(c.answers);
  EXPECT_FALSE(run.returned);
  EXPECT_EQ(run.device.beeps(), 1);
  // The rest of each row keeps what it showed before.
  EXPECT_EQ(run.panel(c.row, c.message.size()), c.message);
  EXPECT_EQ(run.panel(c.row + 1, c.waitLine.size()), c.waitLine);
  EXPECT_EQ(run.cursor(), std::to_string(c.row + 1) + ",42");
  if (c.row == 8) {
    EXPECT_EQ(run.record().ic1, "");
  }
}

// The frequency's reasons and wait line fill its rows: the rest of each is
// blank.
INSTANTIATE_TEST_SUITE_P(
    Frequency, EntryRefused,
    ::testing::Values(
        Refused{"\n", 8, padded(" Frequeny must be greater then zero."), padded(again)},
        Refused{"abc\n", 8, padded(" Frequeny must be greater then zero."), padded(again)},
        Refused{"0\n", 8, padded(" Frequeny must be greater then zero."), padded(again)},
        Refused{"-5\n", 8, padded(" Frequency must be positive."), padded(again)},
        Refused{"112000008\n", 8, padded(" Frequency is out of design range."), padded(again)},
        // Beyond the single's range the stored value is an infinity, which
        // fails the range checks like any other number.
        Refused{"1E39\n", 8, padded(" Frequency is out of design range."), padded(again)},
        Refused{"-1E39\n", 8, padded(" Frequency must be positive."), padded(again)}),
    [](const auto& info) { return caseName(info.param.answers); });

INSTANTIATE_TEST_SUITE_P(
    InputSignal, EntryRefused,
    ::testing::Values(
        Refused{"1000\n-1\n", 10, " The input signal must be a positive value.          ", agian},
        Refused{"1000\n0\n", 10, " The input signal can not be 0.                      ", again},
        Refused{"1000\n\n", 10, " The input signal can not be 0.                      ", again},
        Refused{"1000\n42.5\n", 10, " Can not be greater then 42 volts pk-pk.            ", again},
        Refused{"3000000\n35.5\n", 10, " Can not be greater then 35 volts pk-pk.            ",
                again},
        Refused{"1000\n1E39\n", 10, " Can not be greater then 42 volts pk-pk.            ", again},
        Refused{"1000\n-1E39\n", 10, " The input signal must be a positive value.          ",
                agian}),
    [](const auto& info) { return caseName(info.param.answers); });

INSTANTIATE_TEST_SUITE_P(
    Supply, EntryRefused,
    ::testing::Values(
        Refused{"1000\n10\n-1\n", 12, " You must enter a positive value.                  ", again},
        Refused{"1000\n10\n0\n", 12, " Supply voltage can not be less then 11 Vdc.  ", again},
        Refused{"1000\n10\n10.9\n", 12, " Supply voltage can not be less then 11 Vdc.  ", again},
        Refused{"1000\n10\n22.5\n", 12, " Supply voltage can not be more then 22 Vdc.  ", again},
        Refused{"3000000\n0.4\n2.9\n", 12, " Supply voltage can not be less then 3 Vdc.  ", again},
        Refused{"3000000\n10\n20.5\n", 12, " Supply voltage can not be more then 20 Vdc.  ", again},
        Refused{"1000\n10\n1E39\n", 12, " Supply voltage can not be more then 22 Vdc.  ", again},
        Refused{"1000\n10\n-1E39\n", 12, " You must enter a positive value.                  ",
                again}),
    [](const auto& info) { return caseName(info.param.answers); });

INSTANTIATE_TEST_SUITE_P(
    TriggerPoint, EntryRefused,
    ::testing::Values(
        Refused{"1000\n10\n15\n-1\n", 16, " Trigger point must be a positive value.           ",
                agian},
        Refused{"1000\n10\n15\n0\n", 16, " The trigger point can't be 0.                     ",
                agian},
        Refused{"1000\n10\n15\n5.1\n", 16, " The trigger point can't be more then 5 volts.", agian},
        Refused{"1000\n3\n5\n1.6\n", 16, " The trigger point can't be more then 1.5 volts.", agian},
        Refused{"1000\n10\n15\n1E39\n", 16, " The trigger point can't be more then 5 volts.",
                agian},
        Refused{"1000\n10\n15\n-1E39\n", 16, " Trigger point must be a positive value.           ",
                agian}),
    [](const auto& info) { return caseName(info.param.answers); });

// The supply range offered for an accepted input signal.
struct OfferedRange {
  std::string answers;
  std::string rangeLine;
};

void PrintTo(const OfferedRange& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.answers);
}

class SupplyRange : public ::testing::TestWithParam<OfferedRange> {};

TEST_P(SupplyRange, FollowsTheInputSignalAndTheOpAmp) {
  const OfferedRange& c = GetParam();
  FormRun run(c.answers);
  EXPECT_EQ(run.panel(13), padded(c.rangeLine));
  EXPECT_EQ(run.panel(14), " -Vee is assumed to be the same magnitude as Vcc.     ");
  EXPECT_EQ(run.cursor(), "12,46");
}

INSTANTIATE_TEST_SUITE_P(
    BothOpAmps, SupplyRange,
    ::testing::Values(OfferedRange{"1000\n3.9\n", " Select from 5 to 22 volts."},
                      OfferedRange{"1000\n4\n", " Select from 5 to 22 volts."},
                      OfferedRange{"1000\n10\n", " Select from 11 to 22 volts."},
                      OfferedRange{"1000\n19.5\n", " Select from 20.5 to 22 volts."},
                      OfferedRange{"1000\n20\n", " Select from 22 to 22 volts."},
                      OfferedRange{"3000000\n0.4\n", " Select from 3 to 20 volts."},
                      OfferedRange{"3000000\n0.5\n", " Select from 3 to 20 volts."},
                      OfferedRange{"3000000\n14\n", " Select from 16.5 to 20 volts."},
                      OfferedRange{"3000000\n15\n", " Select from 20 to 20 volts."}),
    [](const auto& info) { return caseName(info.param.answers); });

TEST(SupplyPrompt, RepeatsWithTheSameRangeAfterARefusal) {
  FormRun first("1000\n10\n");
  FormRun again("1000\n10\n0\n\n");
  EXPECT_EQ(again.device.beeps(), 1);
  for (int row = 12; row <= 15; ++row) EXPECT_EQ(again.panel(row), first.panel(row)) << row;
  EXPECT_EQ(again.cursor(), "12,46");
}

TEST(Refusal, ReasonCoversThePromptRowOnlyAsFarAsItReaches) {
  // The entry in the field shows past the end of the reason, and the range
  // line past the end of the wait line.
  FormRun trigger("1000\n10\n15\n-1E39\n");
  EXPECT_EQ(trigger.panel(16), padded(" Trigger point must be a positive value.           39"));
  FormRun supply("3000000\n10\n20.5\n");
  EXPECT_EQ(supply.panel(13), padded(" Press <ENTER> to try again.s."));
}

TEST(TriggerPointPrompt, LongerReasonIsBlankedBeforeTheShorterOne) {
  // "more then" is shorter than the reasons before it; nothing of them shows.
  FormRun run("1000\n10\n15\n-1\n\n5.1\n");
  EXPECT_EQ(run.device.beeps(), 2);
  EXPECT_EQ(run.panel(16), padded(" The trigger point can't be more then 5 volts."));
}

// The tolerance is stored as typed, without checks, and completes the form.
struct ToleranceCase {
  std::string entry;
  float tolerance;
};

void PrintTo(const ToleranceCase& c, std::ostream* os) {
  *os << "\"" << c.entry << "\"";
}

class ToleranceEntry : public ::testing::TestWithParam<ToleranceCase> {};

TEST_P(ToleranceEntry, IsStoredAsTypedAndCompletesTheForm) {
  const ToleranceCase& c = GetParam();
  FormRun run(std::string(toTolerance) + c.entry + "\n");
  EXPECT_TRUE(run.returned);
  EXPECT_EQ(run.record().menuFlag, "");
  EXPECT_EQ(run.record().tolerance, c.tolerance);
  EXPECT_EQ(run.device.beeps(), 0);
  EXPECT_EQ(run.text().foreground(), 15);
  EXPECT_EQ(run.text().background(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    AnyValue, ToleranceEntry,
    ::testing::Values(ToleranceCase{"", 0}, ToleranceCase{"1", 1}, ToleranceCase{"5", 5},
                      ToleranceCase{"7", 7}, ToleranceCase{"10", 10}, ToleranceCase{"-1", -1},
                      ToleranceCase{"20m", 20},
                      ToleranceCase{"1E39", std::numeric_limits<float>::infinity()}),
    [](const auto& info) { return caseName(info.param.entry); });

TEST(CompletedForm, HoldsEveryAcceptedValue) {
  FormRun run("3000000\n10\n14\n4.5\n10\n", 2);
  ASSERT_TRUE(run.returned);
  const DesignRecord& r = run.record();
  EXPECT_EQ(r.freq, 3000000.0f);
  EXPECT_EQ(r.ic1, "OP-42FZ");
  EXPECT_EQ(r.swingLimit, 18.75f);
  EXPECT_EQ(r.vin, 10.0f);
  EXPECT_EQ(r.vcc, 14.0f);
  EXPECT_EQ(r.trig, 4.5f);
  EXPECT_EQ(r.tolerance, 10.0f);
  EXPECT_EQ(r.menuFlag, "");
  EXPECT_EQ(run.device.keysLeft(), 0u);
}

}  // namespace
}  // namespace kelvoran::testing
