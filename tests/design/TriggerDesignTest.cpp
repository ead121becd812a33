// The design from the form: the resistor equations and the output swing
// against hand-worked designs, the computing notice and the value file
// chosen.
#include "design/TriggerDesign.h"
#include "design/ValueFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "FakeDrive.h"
#include "model/FatalError.h"
#include "platform/drive/DriveFolder.h"
#include "platform/scripted/ScriptedDevice.h"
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
    designTrigger(session, trigger == Trigger::Inverting ? invertingCircuit : noninvertingCircuit);
  }

  // Members are built in declaration order. The device takes the screens and the session takes
  // both, so neither may move above what it uses.
  Screens screens;
  ScriptedDevice device{screens, {}};
  Session session;
};

using kelvoran::testing::workedExample;

// A design and its targets, worked out by hand with I = 40 uA and vsat =
// vout / 2: inverting R2 = trig / I and R1 = (vsat - trig) / I (0 where the
// swing cannot reach trig), noninverting R1 = trig / I and R2 = vsat / I. The
// single nearest 40 uA puts every quotient a little above the round value;
// the single stored is that round value except where the next single up is
// nearer.
struct EquationCase {
  const char* name;
  Trigger trigger;
  const char* ic1;
  float vin, vcc, trig, swingLimit, tolerance;
  float vout, r1Target, r2Target;
  float r1, r2;  // from the bundled file
};

void PrintTo(const EquationCase& c, std::ostream* os) {
  *os << c.name;
}

const EquationCase equationCases[] = {
    // NE531N below its limit: vsat = vcc - 1 = 14, as the rail equation gave.
    {"InvertingNe531n", Trigger::Inverting, "NE531N", 10, 15, 2, 42, 5,  //
     28, 300000, 50000, 300000, 51000},
    // R2 = 14 / I = 350 000: between 330 k and 360 k of the E24 file.
    {"NoninvertingNe531n", Trigger::Noninverting, "NE531N", 10, 15, 2, 42, 5,  //
     28, 50000, 350000, 51000, 360000},
    // OP-42FZ below its limit: (12.5 - 2.5) x 2 = 20, vsat 10; R1 = 8 / I.
    {"InvertingOp42fz", Trigger::Inverting, "OP-42FZ", 10, 12.5f, 2, 42, 5,  //
     20, 200000, 50000, 200000, 51000},
    {"NoninvertingOp42fz", Trigger::Noninverting, "OP-42FZ", 10, 12.5f, 2, 42, 5,  //
     20, 50000, 250000, 51000, 240000},
    // Swing-limited: 25 is cut to 18.75, vsat 9.375; R1 = 7.375 / I.
    {"InvertingSwingLimited", Trigger::Inverting, "OP-42FZ", 10, 15, 2, 18.75f, 5,  //
     18.75f, 184375, 50000, 180000, 51000},
    // R2 = 9.375 / I = 234 375: 240 k is the nearer (dU 5 625, dL 14 375).
    {"NoninvertingSwingLimited", Trigger::Noninverting, "OP-42FZ", 10, 15, 2, 18.75f, 5,  //
     18.75f, 50000, 234375, 51000, 240000},
    // 5 MHz: the OP-42FZ swings 10.8, vsat 5.4; R1 = 4.4 / I is
    // 110 000.0052, stored as the single 110 000.0078 (its neighbour below is
    // 110 000), so 120 k of the E12 file is a hair nearer than 100 k.
    {"InvertingFiveMegahertz", Trigger::Inverting, "OP-42FZ", 2, 12, 1, 10.8f, 10,  //
     10.8f, 110000.0078125f, 25000, 120000, 27000},
    // R2 = 5.4 / I = 135 000.0058, stored as 135 000 (singles are 1/64 apart
    // there): midway between 133 k and 137 k, the tie goes to the lower.
    {"NoninvertingFiveMegahertz", Trigger::Noninverting, "OP-42FZ", 2, 12, 1, 10.8f, 1,  //
     10.8f, 25000, 135000, 24900, 133000},
    // 112 MHz: vsat .244 cannot reach 1 V, so R1 is 0, the highest trip point.
    {"InvertingSwingBelowTrigger", Trigger::Inverting, "OP-42FZ", 2, 12, 1, 0.488f, 1,  //
     0.488f, 0, 25000, 0, 24900},
    // vsat .5 equal to trig: R1 is 0 as well.
    {"InvertingSwingEqualToTrigger", Trigger::Inverting, "OP-42FZ", 2, 12, 0.5f, 1, 1,  //
     1, 0, 12500, 0, 12400},
    // The noninverting divider needs no swing above trig: R2 = .244 / I.
    {"NoninvertingSwingBelowTrigger", Trigger::Noninverting, "OP-42FZ", 2, 12, 1, 0.488f, 1, 0.488f,
     25000, 6100, 24900, 6040},
    // The largest trigger point, half the input: inverting vsat 21 = trig.
    {"InvertingLargestTrigger", Trigger::Inverting, "NE531N", 42, 22, 21, 42, 1,  //
     42, 0, 525000, 0, 523000},
    // Noninverting 1 V of 2 V pk-pk at 12 V: R2 = 11 / I, trips at 1 V.
    {"NoninvertingLargestTrigger", Trigger::Noninverting, "NE531N", 2, 12, 1, 42, 1,  //
     22, 25000, 275000, 24900, 274000},
};

class TriggerEquations : public ::testing::TestWithParam<EquationCase> {};

INSTANTIATE_TEST_SUITE_P(WorkedByHand, TriggerEquations, ::testing::ValuesIn(equationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(TriggerEquations, SizeTheResistorsForTheDeliveredSwing) {
  const EquationCase& c = GetParam();
  DriveFolder bundled(KELVORAN_BUNDLED_DRIVE_C);
  RecordingDrive drive(bundled);
  DesignRun run(drive);
  DesignRecord& r = run.session.record;
  r.ic1 = c.ic1;
  r.freq = 1000;
  r.vin = c.vin;
  r.vcc = c.vcc;
  r.trig = c.trig;
  r.tolerance = c.tolerance;
  r.swingLimit = c.swingLimit;

  run.design(c.trigger);

  EXPECT_EQ(r.vout, c.vout);
  EXPECT_EQ(r.r1Target, c.r1Target);
  EXPECT_EQ(r.r2Target, c.r2Target);
  EXPECT_EQ(drive.opened, std::vector<std::string>{valueFileFor(c.tolerance)});
  EXPECT_EQ(r.r1, c.r1);
  EXPECT_EQ(r.r2, c.r2);
}

struct SwingCase {
  const char* ic1;
  float vcc;
  float swingLimit;
  // Matters for the op-amp the design does not know: vout must still be 7 afterwards, not 0 and
  // not the limit of 10.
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
    // The tolerance is not set, which selects this file. Its values run from 0 to 1e7, so the
    // lookup has an entry on either side of targets such as 1 V / 40 uA = 25 000.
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
  EXPECT_EQ(r.r2Target, static_cast<float>(14.0 / 3.9999998989515007e-5));
}

TEST(ComputingNotice, ClearsInTheFormColoursAndKeepsRow25) {
  FakeDrive drive;
  drive.files["C:\\KELVORAN\\1RESARY.DAT"] = {0, 1, 1e7};
  DesignRun run(drive);
  TextScreen& text = run.screens.text;
  // Row 25 gets colours of its own, so that a clear reaching it would show in the colours as well
  // as in the text.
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

  // The notice's 16 characters and the blanks around it fill all 80 columns, so leftovers anywhere
  // in the row would fail.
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
  // The cursor ends at the start of the row below the notice.
  EXPECT_EQ(text.cursorRow(), 13);
  EXPECT_EQ(text.cursorColumn(), 1);
  EXPECT_EQ(text.foreground(), 15);
  EXPECT_EQ(text.background(), 1);
}

TEST(MenuFlag, TrueComputesShowsAndOpensNothing) {
  for (Trigger trigger : {Trigger::Inverting, Trigger::Noninverting}) {
    // Opening a file in this folder raises a fatal error, so an attempted read would fail the test
    // even without the recorded list.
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
    // Values the design would not produce, so that both a recalculation and a reset to zero would
    // be noticed.
    r.vout = 3;
    r.r1 = 4;
    const DesignRecord before = r;

    EXPECT_NO_THROW(run.design(trigger));

    EXPECT_TRUE(drive.opened.empty());
    EXPECT_EQ(run.screens.text.revision(), revision);
    EXPECT_EQ(run.screens.text.cursorRow(), 7);
    // The 16 characters printed from column 9 left the cursor at 9 + 16 = 25.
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
  // 5 and 10 must match exactly to get their own files; the other tolerances here fall to
  // 1RESARY.DAT. 4.9999995 is the single just below 5, so even the smallest difference counts, and
  // 7.5 does not go to a neighbour.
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
    // Reached only if the design returns normally. FAIL leaves the test at once, so the checks
    // below run only after the error was caught.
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
