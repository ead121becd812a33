// The design check's side panel: its figures and warnings as they stand,
// what it leaves untouched, and when it is empty.
#include <gtest/gtest.h>

#include <regex>
#include <tuple>

#include "design/DesignCheckSearch.h"
#include "design/TriggerDesign.h"
#include "present/DesignCheckPanel.h"
#include "present/ResultPage.h"
#include "present/TriggerKinds.h"
#include "screen/Cp437.h"
#include "tests/support/PagePixels.h"
#include "tests/support/ProgramRun.h"

namespace kelvoran::testing {
namespace {

constexpr int yellow = 14;

// The side panel's rows as UTF-8 text, trailing blanks removed.
std::vector<std::string> panelText(const SidePanel& panel) {
  std::vector<std::string> rows;
  for (int row = 1; row <= SidePanel::rows; ++row) {
    std::string cp437;
    for (int column = 1; column <= SidePanel::columns; ++column) {
      cp437 += static_cast<char>(panel.cell(row, column).ch);
    }
    while (!cp437.empty() && cp437.back() == ' ') cp437.pop_back();
    rows.push_back(cp437ToUtf8(cp437));
  }
  return rows;
}

// Every field of a record, to compare two of them.
auto fields(const DesignRecord& r) {
  return std::tie(r.selection, r.menuFlag, r.ic1, r.freq, r.vin, r.vcc, r.trig, r.tolerance,
                  r.swingLimit, r.vout, r.r1Target, r.r2Target, r.r1, r.r2);
}

// The worked example: noninverting, 5 MHz, 2 V pk-pk, 12 V, trigger at 1 V,
// 1 %. Sized for the OP-42FZ's 10.8 V swing at 5 MHz, R2 = 5.4 V / 40 uA =
// 135 k snaps to 133 k, and the nearest values trip at 5.4 x 24.9 / 133 =
// 1.011 V, 1.1 % off, beyond the 1 % file's tolerance: the best pair,
// 30.1 k / 162 k, takes their place and trips at 5.4 x 30.1 / 162 =
// 1.0033 V (drawing 1 / 30.1 k = 33.2 uA), a hair above the input's peak.
constexpr const char* workedExample = "\n2\n5000000\n2\n12\n1\n1\n";

TEST(DesignCheckPanel, ShowsTheWorkedExampleBesideTheResult) {
  ProgramRun run(typed(workedExample));
  ASSERT_EQ(run.end.reason, ProgramEnd::Reason::ScriptEnded);  // at the results panel's prompt
  const std::vector<std::string> expected = {
      "═════════════ DESIGN CHECK ═════════════",
      "",
      " Vsat      ±5.4 V",
      " Trip      ±1.003 V",
      " Error     +3.333 mV",
      "           +0.3333 %",
      " Width     2.007 V",
      " Spread 1% 0.9835 V to 1.024 V",
      " Op-amp's own spread not included.",
      "",
      " Best pair for 1 V:",
      " Current   33.22 µA",
      " The nearest values 24.9 kΩ and 133 kΩ",
      " trip at 1.011 V (+1.1 %): the best",
      " pair is used.",
      "",
      " The input's peak of 1 V does not reach",
      " the upper trip point of 1.003 V: the",
      " output never switches.",
      "",
      " ■ input peak      │ Vout",
      "        ┌──────────┼──────────┬─←─",
      "        ↓          │          │",
      "        │          │          │",
      "     ───■──────────┼──────────■─── Vin",
      "        │          │          │",
      "        │          │          ↑",
      "        │          │          │",
      "     ─→─┴──────────┴──────────┘",
      " -1.003 V                     1.003 V",
  };
  EXPECT_EQ(panelText(run.screens.side), expected);
  // Texts and arrows in yellow on black, the loop bright white, the axes white.
  EXPECT_EQ(run.screens.side.cell(3, 2).fg, yellow);
  EXPECT_EQ(run.screens.side.cell(3, 2).bg, 0);
  EXPECT_EQ(run.screens.side.cell(23, 9).fg, yellow);  // the arrow down
  EXPECT_EQ(run.screens.side.cell(22, 9).fg, 15);      // the loop's corner
  EXPECT_EQ(run.screens.side.cell(25, 6).fg, 7);       // the input axis
  EXPECT_EQ(run.screens.side.cell(25, 9).fg, yellow);  // the input's peak
}

// The rows of a design's check from the typed entries, as the program shows it.
std::vector<std::string> checkRows(const std::string& entries) {
  ProgramRun run(typed(entries));
  return panelText(run.screens.side);
}

TEST(DesignCheckPanel, SaysWhereTheBestPairIsTheDesignsOwn) {
  // Inverting 5 MHz, 10 %: 120 k / 27 k, the best pair of the E12 file.
  // Below the trip points, where the output switches: at 5 MHz it does not.
  const std::vector<std::string> rows = checkRows("\n1\n5000000\n2\n12\n1\n10\n");
  EXPECT_EQ(rows[9], " Never switches at 5 MHz: the OP-42FZ's");
  EXPECT_EQ(rows[10], " 10 MHz gain-bandwidth is too slow.");
  EXPECT_EQ(rows[13], " R1'       120 kΩ");
  EXPECT_EQ(rows[14], " R2'       27 kΩ");
  EXPECT_EQ(rows[18], " Current   36.73 µA");
  EXPECT_EQ(rows[19], " The design's own pair.");
}

TEST(DesignCheckPanel, SaysWhereTheOutputSwitchesBelowTheTripPoints) {
  // Inverting 1 kHz, 10 V pk-pk, 15 V, 2 V, 1 %: the NE531N turns its output
  // some microseconds after the input passes +-1.99 V, a little further on.
  const std::vector<std::string> rows = checkRows("\n1\n1000\n10\n15\n2\n1\n");
  EXPECT_EQ(rows[7], " Spread 1% 1.957 V to 2.025 V");
  EXPECT_TRUE(std::regex_match(rows[9],
                               std::regex(R"( Switches at \+2\.1\d\d/-2\.1\d\d V, \d\.\d\d\d µs)")))
      << rows[9];
  EXPECT_EQ(rows[10], " late.");
  EXPECT_EQ(rows[11], "");
  EXPECT_EQ(rows[12], " Best pair for 2 V:");
}

TEST(DesignCheckPanel, SmallFiguresTakeAPrefixAndKeepTheirRow) {
  // At 112 MHz the swing of .488 V pk-pk gives trip points of some 20 mV,
  // which the screens' own format would write in exponent form.
  const std::vector<std::string> rows = checkRows("\n2\n112000000\n2\n12\n.02\n1\n");
  EXPECT_EQ(rows[7], " Spread 1% 19.76 mV to 20.57 mV");
  EXPECT_EQ(rows[8], " Op-amp's own spread not included.");
}

TEST(DesignCheckPanel, SaysWhenTheSwingCannotReachTheTriggerPoint) {
  // At 112 MHz vsat is .244 V, below the trigger point of 1 V.
  const std::vector<std::string> rows = checkRows("\n1\n112000000\n2\n12\n1\n1\n");
  const std::vector<std::string> warning(rows.begin() + 21, rows.begin() + 25);
  EXPECT_EQ(warning,
            (std::vector<std::string>{
                " The output swings to only ±0.244 V and",
                " cannot reach the trigger point of 1 V:", " R1 is sized 0 Ω for the highest trip",
                " points there are."}));
}

TEST(DesignCheckPanel, LeavesThePageTheTextScreenAndTheRecordAsTheyWere) {
  // The worked example's nearest values stand; the noninverting 5 MHz, 1 %
  // design's (24.9 k / 133 k) miss and the record takes 30.1 k / 162 k.
  struct Case {
    DesignRecord design;
    float r1, r2;
  };
  const Case cases[] = {
      {{1, "", "NE531N", 1000, 10, 15, 2, 5, 42}, 300000, 51000},
      {{2, "", "OP-42FZ", 5000000, 2, 12, 1, 1, 10.8f}, 30100, 162000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "selection " << c.design.selection);
    Screens screens;
    ScriptedDevice device(screens, {});
    DriveFolder drive(KELVORAN_BUNDLED_DRIVE_C);
    Session session{c.design, screens, device, drive};
    const TriggerKind& kind = *triggerKindChosen(c.design.selection);
    designTrigger(session, kind.circuit);
    drawSchematic(session, kind);
    DesignRecord before = session.record;
    const Pixels page = pixelsOf(screens.page);
    const TextSnapshot text = snapshot(screens.text);

    CheckInput input = checkInputFrom(session.record, kind.circuit);
    showDesignCheck(session, input);
    EXPECT_FALSE(screens.side.empty());
    before.r1 = c.r1;
    before.r2 = c.r2;
    EXPECT_TRUE(fields(session.record) == fields(before));
    EXPECT_TRUE(pixelsOf(screens.page) == page);
    EXPECT_EQ(snapshot(screens.text).text, text.text);
    EXPECT_EQ(snapshot(screens.text).fg, text.fg);
  }
}

// A drive that passes every open on to the bundled drive folder and counts them.
class CountingDrive : public Drive {
 public:
  int opens = 0;
  OpenedRecords openRecords(std::string_view dosPath) override {
    ++opens;
    return folder_.openRecords(dosPath);
  }

 private:
  DriveFolder folder_{KELVORAN_BUNDLED_DRIVE_C};
};

TEST(DesignCheckPanel, SearchesTheFileTheDesignReadAsIfItOpenedItAgain) {
  const DesignRecord designs[] = {
      {1, "", "NE531N", 1000, 10, 15, 2, 5, 42},
      {2, "", "OP-42FZ", 5000000, 2, 12, 1, 1, 10.8f},
      {1, "", "OP-42FZ", 20000000, 4, 9, 0.5f, 10, 7.5f},
      {2, "", "NE531N", 500, 20, 6, 4.5f, 5, 42},  // no pair reaches this trigger
  };
  for (const DesignRecord& design : designs) {
    SCOPED_TRACE(::testing::Message() << "selection " << design.selection << ", trig "
                                      << design.trig << ", tolerance " << design.tolerance);
    Screens screens;
    ScriptedDevice device(screens, {});
    CountingDrive drive;
    Session session{design, screens, device, drive};
    const TriggerCircuit& circuit = triggerKindChosen(design.selection)->circuit;
    designTrigger(session, circuit);
    const DesignRecord designed = session.record;
    CheckInput input = checkInputFrom(session.record, circuit);
    showDesignCheck(session, input);
    EXPECT_EQ(drive.opens, 1);

    // The same check with nothing read before it opens the file itself.
    Screens fresh;
    Session alone{designed, fresh, device, drive};
    CheckInput again = checkInputFrom(alone.record, circuit);
    showDesignCheck(alone, again);
    EXPECT_EQ(drive.opens, 2);
    for (int row = 1; row <= SidePanel::rows; ++row)
      for (int column = 1; column <= SidePanel::columns; ++column)
        ASSERT_EQ(screens.side.cell(row, column), fresh.side.cell(row, column))
            << "row " << row << ", column " << column << ": " << panelText(fresh.side)[row - 1];
  }
}

TEST(DesignCheckPanel, StaysEmptyWhenTheUserLeftTheForm) {
  ProgramRun run(typed("\n1\nm\n"));
  EXPECT_TRUE(run.screens.side.empty());
}

TEST(DesignCheckPanel, IsClearedWithThePage) {
  ProgramRun run(typed(std::string(workedExample) + "\n"));
  EXPECT_TRUE(run.screens.side.empty());  // back at the main menu
}

}  // namespace
}  // namespace kelvoran::testing
