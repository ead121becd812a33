// The frequency prompt: the op-amp it chooses and the answers it refuses.
#include <gtest/gtest.h>

#include <cmath>

#include "FormRun.h"
#include "tests/support/Printers.h"

namespace kelvoran::testing {
namespace {

// A frequency the form accepts: the op-amp and its swing limit are set and the
// form waits in the input-signal field.
struct AcceptedFrequency {
  std::string entry;
  float freq;
  std::string ic1;
  float swingLimit;
};

void PrintTo(const AcceptedFrequency& c, std::ostream* os) {
  *os << "\"" << c.entry << "\"";
}

class FrequencyAccepted : public ::testing::TestWithParam<AcceptedFrequency> {};

TEST_P(FrequencyAccepted, ChoosesTheOpAmpAndMovesToTheInputSignal) {
  const AcceptedFrequency& c = GetParam();
  FormRun run(c.entry + "\n");
  EXPECT_FALSE(run.returned);
  EXPECT_EQ(run.record().freq, c.freq);
  EXPECT_EQ(run.record().ic1, c.ic1);
  EXPECT_EQ(run.record().swingLimit, c.swingLimit);
  EXPECT_EQ(run.device.beeps(), 0);
  EXPECT_EQ(run.cursor(), "10,57");
  EXPECT_EQ(run.text().rowText(8).substr(50, c.entry.size()), c.entry);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, FrequencyAccepted,
    ::testing::Values(AcceptedFrequency{"1", 1, "NE531N", 42.0f},
                      AcceptedFrequency{"2000000", 2000000, "NE531N", 17.5f},
                      // The nearest single to 2000000.01 is 2000000 itself.
                      AcceptedFrequency{"2000000.01", 2000000, "NE531N", 17.5f},
                      AcceptedFrequency{"2000000.5", 2000000.5f, "OP-42FZ", 18.75f},
                      AcceptedFrequency{"112000000", 112000000, "OP-42FZ", 0.488f},
                      AcceptedFrequency{"1 000 000", 1000000, "NE531N", 35.0f},
                      AcceptedFrequency{"2e6", 2000000, "NE531N", 17.5f},
                      AcceptedFrequency{"2E6", 2000000, "NE531N", 17.5f},
                      AcceptedFrequency{"20m", 20, "NE531N", 42.0f}),
    [](const auto& info) { return caseName(info.param.entry); });

TEST(FrequencyPrompt, RefusedEntryStaysInFreqAndThePromptComesBackEmpty) {
  // The wait line's entry is discarded; the prompt is drawn again over the
  // reason with an empty field.
  FormRun run("112000008\n2000\n");
  EXPECT_FALSE(run.returned);
  EXPECT_EQ(run.record().freq, 112000008.0f);
  EXPECT_EQ(run.panel(7), padded(""));
  EXPECT_EQ(run.panel(8), " Frequency of operation (in Hertz)=                   ");
  EXPECT_EQ(run.panel(9), padded(""));
  EXPECT_EQ(run.cursor(), "8,51");
  for (int column = 50; column <= 60; ++column) {
    EXPECT_EQ(run.text().cell(8, column).bg, 1) << column;
    EXPECT_EQ(run.text().cell(8, column).fg, 15) << column;
  }
  EXPECT_EQ(run.text().cell(8, 49).bg, 7);
  EXPECT_EQ(run.text().cell(8, 61).bg, 7);
}

TEST(FrequencyPrompt, InfiniteEntryIsReplacedByTheNextOne) {
  FormRun refused("1E39\n");
  EXPECT_TRUE(std::isinf(refused.record().freq));
  FormRun retried("1E39\n\n3000000\n");
  EXPECT_EQ(retried.record().freq, 3000000.0f);
  EXPECT_EQ(retried.record().ic1, "OP-42FZ");
  EXPECT_EQ(retried.device.beeps(), 1);
}

TEST(FrequencyPrompt, CommaIsAnsweredByRedoFromStartBeforeAnyCheck) {
  FormRun waiting("1,5\n");
  EXPECT_EQ(waiting.text().rowText(10).substr(0, 15), "Redo from start");
  EXPECT_EQ(waiting.panel(9), padded(""));
  EXPECT_EQ(waiting.cursor(), "11,1");
  EXPECT_EQ(waiting.record().freq, 0.0f);
  EXPECT_EQ(waiting.device.beeps(), 0);

  FormRun retried("1,5\n1500\n");
  EXPECT_EQ(retried.record().freq, 1500.0f);
  EXPECT_EQ(retried.record().ic1, "NE531N");
  EXPECT_EQ(retried.device.beeps(), 0);
}

}  // namespace
}  // namespace kelvoran::testing
