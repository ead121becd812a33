#include "design/TriggerDesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "FakeDrive.h"
#include "platform/drive/DriveFolder.h"
#include "platform/scripted/ScriptedDevice.h"
#include "screen/ProgramEnd.h"
#include "tests/support/Printers.h"
#include "tests/support/WorkedExample.h"

namespace kelvoran {
namespace {

enum class Trigger { Inverting, Noninverting };

// A session over the scripted device (no keys: the design reads none) and a
// given drive.
struct DesignRun {
  explicit DesignRun(Drive& drive) : session{DesignRecord{}, screens, device, drive} {}

  void design(Trigger trigger) {
    if (trigger == Trigger::Inverting) {
      designInverting(session);
    } else {
      designNoninverting(session);
    }
  }

  Screens screens;
  ScriptedDevice device{screens, {}};
  Session session;
};

using kelvoran::testing::workedExample;

struct WorkedCase {
  Trigger trigger;
  const char* ic1;
  float swingLimit;
  float r1Target, r2Target, vout;
  float r1, r2;  // from the bundled 5 % file
};

const char* triggerName(Trigger trigger) {
  return trigger == Trigger::Inverting ? "Inverting" : "Noninverting";
}

void PrintTo(const WorkedCase& c, std::ostream* os) {
  *os << triggerName(c.trigger) << " " << c.ic1;
}

class WorkedExample : public ::testing::TestWithParam<WorkedCase> {};

TEST_P(WorkedExample, GivesTargetsSwingFileAndStandardValues) {
  const WorkedCase& c = GetParam();
  DriveFolder bundled(KELVORAN_BUNDLED_DRIVE_C);
  RecordingDrive drive(bundled);
  DesignRun run(drive);
  run.session.record = workedExample(c.ic1, c.swingLimit);

  run.design(c.trigger);

  const DesignRecord& r = run.session.record;
  EXPECT_EQ(r.r1Target, c.r1Target);
  EXPECT_EQ(r.r2Target, c.r2Target);
  EXPECT_EQ(r.vout, c.vout);
  EXPECT_EQ(drive.opened, std::vector<std::string>{"C:\\KELVORAN\\5RESARY.DAT"});
  EXPECT_EQ(r.r1, c.r1);
  EXPECT_EQ(r.r2, c.r2);
}

INSTANTIATE_TEST_SUITE_P(
    BothTriggersBothOpAmps, WorkedExample,
    ::testing::Values(
        WorkedCase{Trigger::Inverting, "NE531N", 42, 300000, 50000, 28, 300000, 51000},
        WorkedCase{Trigger::Noninverting, "NE531N", 42, 50000, 300000, 28, 51000, 300000},
        // The OP-42FZ swing headroom of 2.5 V leaves the targets alone (they
        // take 1 V); its swing of 25 is cut to the limit.
        WorkedCase{Trigger::Inverting, "OP-42FZ", 18.75f, 300000, 50000, 18.75f, 300000, 51000},
        WorkedCase{Trigger::Noninverting, "OP-42FZ", 18.75f, 50000, 300000, 18.75f, 51000, 300000}),
    [](const auto& info) {
      return std::string(triggerName(info.param.trigger)) + "_" + caseName(info.param.ic1);
    });

struct SwingCase {
  const char* ic1;
  float vcc;
  float swingLimit;
  float voutBefore;
  float vout;
};

void PrintTo(const SwingCase& c, std::ostream* os) {
  *os << c.ic1 << " on " << c.vcc << " V, limit " << c.swingLimit;
}

class OutputSwing : public ::testing::TestWithParam<SwingCase> {};

TEST_P(OutputSwing, IsTwiceTheRailLessHeadroomNoMoreThanTheLimit) {
  const SwingCase& c = GetParam();
  for (Trigger trigger : {Trigger::Inverting, Trigger::Noninverting}) {
    FakeDrive drive;
    drive.files["C:\\KELVORAN\\1RESARY.DAT"] = {0, 1, 1e7};
    DesignRun run(drive);
    DesignRecord& r = run.session.record;
    r.ic1 = c.ic1;
    r.vcc = c.vcc;
    r.trig = 1;
    r.swingLimit = c.swingLimit;
    r.vout = c.voutBefore;
    run.design(trigger);
    EXPECT_EQ(r.vout, c.vout) << c.ic1 << " vcc " << c.vcc << " limit " << c.swingLimit;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputSwing,
    ::testing::Values(SwingCase{"NE531N", 22, 17.5f, 0, 17.5f},  // 42 limited
                      SwingCase{"NE531N", 15, 28, 0, 28},        // equal to the limit
                      SwingCase{"OP-42FZ", 15, 25, 0, 25},       // equal to the limit
                      SwingCase{"OP-42FZ", 12.5f, 42, 0, 20},    // below the limit
                      SwingCase{"LM741", 15, 10, 7, 7}),
    [](const auto& info) {
      return caseName(info.param.ic1) + "_on_" + caseName(info.param.vcc) + "V_limit_" +
             caseName(info.param.swingLimit);
    });  // no known op-amp: untouched

TEST(TriggerTargets, UseTheSingleDesignCurrent) {
  // 1.1 V over the single nearest 40 uA (3.9999998989515007e-5 A) is just
  // above 27 500 ohms; over an exact 40 uA it would round to 27 500.
  FakeDrive drive;
  drive.files["C:\\KELVORAN\\1RESARY.DAT"] = {0, 1, 1e7};
  DesignRun run(drive);
  DesignRecord& r = run.session.record;
  r.ic1 = "NE531N";
  r.vcc = 15;
  r.trig = 1.1f;
  r.swingLimit = 42;
  run.design(Trigger::Noninverting);
  EXPECT_EQ(r.r1Target, std::nextafter(27500.0f, 1e9f));
  EXPECT_EQ(r.r2Target, static_cast<float>(static_cast<double>(12.9f) / 3.9999998989515007e-5));
}

TEST(TriggerTargets, ZeroTargetTakesTheZeroOhmRecordOfTheBundledFile) {
  // NE531N, vin 42, vcc 22, trigger 21: D = (22 - 1) - 21 = 0.
  DriveFolder drive(KELVORAN_BUNDLED_DRIVE_C);
  DesignRun run(drive);
  DesignRecord& r = run.session.record;
  r.ic1 = "NE531N";
  r.vin = 42;
  r.vcc = 22;
  r.trig = 21;
  r.swingLimit = 42;
  run.design(Trigger::Inverting);
  EXPECT_EQ(r.r1Target, 0);
  EXPECT_EQ(r.r1, 0);
  EXPECT_EQ(r.r2Target, 525000);
  EXPECT_EQ(r.r2, 523000);  // E96: 523 k (dU 11 000 against dL 2 000)
}

TEST(ComputingNotice, ClearsInTheFormColoursAndKeepsRow25) {
  FakeDrive drive;
  drive.files["C:\\KELVORAN\\1RESARY.DAT"] = {0, 1, 1e7};
  DesignRun run(drive);
  TextScreen& text = run.screens.text;
  text.setColors(14, 3);
  text.moveCursor(25, 1);
  text.printText("instruction line", false);
  text.moveCursor(5, 1);
  text.printText("form prompt", false);
  text.setColors(15, 1);  // what the form leaves in effect
  run.session.record.ic1 = "NE531N";
  run.session.record.vcc = 15;
  run.session.record.trig = 2;

  run.design(Trigger::Inverting);

  EXPECT_EQ(text.rowText(12), std::string(31, ' ') + "COMPUTING VALUES" + std::string(33, ' '));
  EXPECT_EQ(text.rowText(5), std::string(80, ' '));
  for (int row = 1; row <= 24; ++row) {
    for (int column = 1; column <= 80; ++column) {
      EXPECT_EQ(text.cell(row, column).fg, 15);
      EXPECT_EQ(text.cell(row, column).bg, 1);
    }
  }
  EXPECT_EQ(text.rowText(25).substr(0, 16), "instruction line");
  EXPECT_EQ(text.cell(25, 1).fg, 14);
  EXPECT_EQ(text.cell(25, 1).bg, 3);
  EXPECT_EQ(text.cursorRow(), 13);
  EXPECT_EQ(text.cursorColumn(), 1);
  EXPECT_EQ(text.foreground(), 15);
  EXPECT_EQ(text.background(), 1);
}

TEST(MenuFlag, TrueComputesShowsAndOpensNothing) {
  for (Trigger trigger : {Trigger::Inverting, Trigger::Noninverting}) {
    DriveFolder missing("/nonexistent/kelvoran-drive-c");
    RecordingDrive drive(missing);
    DesignRun run(drive);
    run.screens.text.setColors(15, 1);
    run.screens.text.moveCursor(7, 9);
    run.screens.text.printText("left by the form", false);
    const std::uint64_t revision = run.screens.text.revision();
    DesignRecord& r = run.session.record;
    r = workedExample("NE531N", 42);
    r.menuFlag = "TRUE";
    r.vout = 3;
    r.r1 = 4;
    const DesignRecord before = r;

    EXPECT_NO_THROW(run.design(trigger));

    EXPECT_TRUE(drive.opened.empty());
    EXPECT_EQ(run.screens.text.revision(), revision);
    EXPECT_EQ(run.screens.text.cursorRow(), 7);
    EXPECT_EQ(run.screens.text.cursorColumn(), 25);
    EXPECT_EQ(r.r1Target, before.r1Target);
    EXPECT_EQ(r.r2Target, before.r2Target);
    EXPECT_EQ(r.vout, before.vout);
    EXPECT_EQ(r.r1, before.r1);
    EXPECT_EQ(r.r2, before.r2);
  }
}

TEST(MenuFlag, OnlyTheExactTextTrueSkipsTheDesign) {
  FakeDrive drive;
  drive.files["C:\\KELVORAN\\5RESARY.DAT"] = {0, 1, 1e7};
  DesignRun run(drive);
  run.session.record = workedExample("NE531N", 42);
  run.session.record.menuFlag = "true";
  run.design(Trigger::Inverting);
  EXPECT_EQ(drive.opened.size(), 1u);
  EXPECT_EQ(run.session.record.vout, 28);
}

TEST(ValueFile, ChosenByTheExactTolerance) {
  const struct {
    float tolerance;
    const char* path;
  } cases[] = {
      {0, "C:\\KELVORAN\\1RESARY.DAT"},          {2, "C:\\KELVORAN\\1RESARY.DAT"},
      {7.5f, "C:\\KELVORAN\\1RESARY.DAT"},       {1, "C:\\KELVORAN\\1RESARY.DAT"},
      {5, "C:\\KELVORAN\\5RESARY.DAT"},          {10, "C:\\KELVORAN\\10RESARY.DAT"},
      {4.9999995f, "C:\\KELVORAN\\1RESARY.DAT"}, {-5, "C:\\KELVORAN\\1RESARY.DAT"},
  };
  for (const auto& c : cases) EXPECT_EQ(valueFileFor(c.tolerance), c.path) << c.tolerance;
}

TEST(ValueFile, AMissingFolderStopsWithPathNotFound) {
  DriveFolder drive("/nonexistent/kelvoran-drive-c");
  DesignRun run(drive);
  run.session.record = workedExample("NE531N", 42);
  try {
    run.design(Trigger::Inverting);
    FAIL() << "no fatal error";
  } catch (const FatalError& error) {
    EXPECT_EQ(error.message, "Path not found");
    EXPECT_FALSE(error.location.empty());
  }
  // The notice was shown and the targets computed before the file was opened.
  EXPECT_EQ(run.screens.text.rowText(12).substr(31, 16), "COMPUTING VALUES");
  EXPECT_EQ(run.session.record.r2Target, 50000);
}

}  // namespace
}  // namespace kelvoran
