#include <gtest/gtest.h>

#include <tuple>

#include "design/TriggerDesign.h"
#include "present/DesignCheckPanel.h"
#include "present/Schematics.h"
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
// 1 %. The OP-42FZ's 10.8 V swing at 5 MHz puts the trip points at
// 5.4 x 24.9 / 249 = .54 V.
constexpr const char* workedExample = "\n2\n5000000\n2\n12\n1\n1\n";

TEST(DesignCheckPanel, ShowsTheWorkedExampleBesideTheResult) {
  ProgramRun run(typed(workedExample));
  ASSERT_EQ(run.end.reason, ProgramEnd::Reason::ScriptEnded);  // at the results panel's prompt
  const std::vector<std::string> expected = {
      "═════════════ DESIGN CHECK ═════════════",
      "",
      " Vsat      +- 5.4 Volts",
      " Trip      +- .54 Volts",
      " Error     -.46 Volts",
      "           -46 %",
      " Width      1.08 Volts",
      " Spread 1%  .5293069 to .5509091 Volts",
      " Op-amp's own spread not included.",
      "",
      " Nearest pair for 1 Volts:",
      " R1'        46.4 KΩ",
      " R2'        249 KΩ",
      " Trip      +- 1.006265 Volts",
      "",
      " ■ input peak      │ Vout",
      "             ┌─────┼─────┬───←────",
      "             │     │     │",
      "             ↓     │     │",
      "             │     │     │",
      "             │     │     │",
      "     ───■────┼─────┼─────┼────■─── Vin",
      "             │     │     │",
      "             │     │     │",
      "             │     │     ↑",
      "             │     │     │",
      "     ────→───┴─────┴─────┘",
      "          -.54           .54",
      "",
      "",
  };
  EXPECT_EQ(panelText(run.screens.side), expected);
  // Texts and arrows in yellow on black, the loop bright white, the axes white.
  EXPECT_EQ(run.screens.side.cell(3, 2).fg, yellow);
  EXPECT_EQ(run.screens.side.cell(3, 2).bg, 0);
  EXPECT_EQ(run.screens.side.cell(19, 14).fg, yellow);  // the arrow down
  EXPECT_EQ(run.screens.side.cell(17, 14).fg, 15);      // the loop's corner
  EXPECT_EQ(run.screens.side.cell(22, 6).fg, 7);        // the input axis
  EXPECT_EQ(run.screens.side.cell(22, 9).fg, yellow);   // the input's peak
}

TEST(DesignCheckPanel, LeavesThePageTheTextScreenAndTheRecordAsTheyWere) {
  Screens screens;
  ScriptedDevice device(screens, {});
  DriveFolder drive(KELVORAN_BUNDLED_DRIVE_C);
  Session session{DesignRecord{}, screens, device, drive};
  session.record = {2, "", "OP-42FZ", 5000000, 2, 12, 1, 1, 10.8f};
  designNoninverting(session);
  drawNoninvertingSchematic(session);
  const DesignRecord before = session.record;
  const Pixels page = pixelsOf(screens.page);
  const TextSnapshot text = snapshot(screens.text);

  showDesignCheck(session);
  EXPECT_FALSE(screens.side.empty());
  EXPECT_TRUE(fields(session.record) == fields(before));
  EXPECT_TRUE(pixelsOf(screens.page) == page);
  EXPECT_EQ(snapshot(screens.text).text, text.text);
  EXPECT_EQ(snapshot(screens.text).fg, text.fg);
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
    design.selection == 1 ? designInverting(session) : designNoninverting(session);
    showDesignCheck(session);
    EXPECT_EQ(drive.opens, 1);

    // The same check with nothing read before it opens the file itself.
    Screens fresh;
    Session alone{session.record, fresh, device, drive};
    showDesignCheck(alone);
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
