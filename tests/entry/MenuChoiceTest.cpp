// M typed at any prompt of the form goes back to the main menu at once.
#include <gtest/gtest.h>

#include "FormRun.h"
#include "tests/support/Printers.h"

namespace kelvoran::testing {
namespace {

// The answers that reach each of the five prompts, the colours the form
// leaves when M is typed there.
struct PromptReached {
  std::string_view answers;
  int foreground;
  int background;
};

constexpr PromptReached prompts[] = {
    {"", 0, 7},           {toInputSignal, 0, 7}, {toSupply, 0, 7}, {toTriggerPoint, 0, 7},
    {toTolerance, 15, 1},
};

class MenuChoice : public ::testing::TestWithParam<std::tuple<int, std::string>> {};

TEST_P(MenuChoice, LeavesTheFormAtOnceWithoutWritingThePromptsField) {
  const auto& [prompt, entry] = GetParam();
  const PromptReached& at = prompts[prompt];
  // The form at that prompt, before anything is typed there.
  FormRun before(at.answers);
  // Keys after the M entry must stay unread.
  FormRun run(std::string(at.answers) + entry + "\n" + "5\n");
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(run.record().menuFlag, "TRUE");
  EXPECT_EQ(run.device.keysLeft(), 2u);
  EXPECT_EQ(run.device.beeps(), 0);
  const DesignRecord& r = run.record();
  const DesignRecord& b = before.record();
  EXPECT_EQ(r.freq, b.freq);
  EXPECT_EQ(r.ic1, b.ic1);
  EXPECT_EQ(r.swingLimit, b.swingLimit);
  EXPECT_EQ(r.vin, b.vin);
  EXPECT_EQ(r.vcc, b.vcc);
  EXPECT_EQ(r.trig, b.trig);
  EXPECT_EQ(r.tolerance, b.tolerance);
  EXPECT_EQ(run.text().foreground(), at.foreground);
  EXPECT_EQ(run.text().background(), at.background);
}

// "Prompt3_Main": the prompt reached (1 to 5) and the entry typed there.
std::string menuChoiceName(const ::testing::TestParamInfo<std::tuple<int, std::string>>& info) {
  const int prompt = std::get<0>(info.param);
  const std::string& entry = std::get<1>(info.param);
  const bool blanks = entry.find(' ') != std::string::npos;
  return "Prompt" + std::to_string(prompt + 1) + (blanks ? "_blanks_" : "_") + caseName(entry);
}

INSTANTIATE_TEST_SUITE_P(EveryPrompt, MenuChoice,
                         ::testing::Combine(::testing::Range(0, 5),
                                            ::testing::Values("m", "M", "Main", "m20", "  m ")),
                         menuChoiceName);

TEST(MenuChoiceAfterRefusal, KeepsTheRefusedFrequency) {
  FormRun run("-5\n\nm\n");
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(run.record().menuFlag, "TRUE");
  EXPECT_EQ(run.record().freq, -5.0f);
  EXPECT_EQ(run.device.beeps(), 1);
}

TEST(MenuChoiceAfterRefusal, MAtTheWaitLineIsDiscarded) {
  FormRun run("-5\nm\n");
  EXPECT_FALSE(run.returned);
  EXPECT_EQ(run.record().menuFlag, "");
  EXPECT_EQ(run.cursor(), "8,51");
}

}  // namespace
}  // namespace kelvoran::testing
