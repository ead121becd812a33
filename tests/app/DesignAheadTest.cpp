// A design worked out ahead, while its last entry is typed, shows exactly
// what the design worked out at the Enter shows, whatever the user and the
// value files do in between.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/DesignAhead.h"
#include "app/Program.h"
#include "design/TriggerDesign.h"
#include "entry/ParameterForm.h"
#include "platform/drive/DriveFolder.h"
#include "platform/scripted/ScriptedDevice.h"
#include "platform/scripted/Snapshot.h"
#include "present/DesignCheckPanel.h"
#include "present/ResultsPanel.h"
#include "present/Schematics.h"
#include "tests/support/TemporaryFolder.h"

namespace kelvoran::testing {
namespace {

namespace fs = std::filesystem;

// A scripted keyboard that, as the terminal does, carries out the work handed
// to it before it takes each key, and counts the screens it is asked to
// rehearse.
class PreparingDevice : public ScriptedDevice {
 public:
  using ScriptedDevice::ScriptedDevice;
  void prepareWhileReading(std::function<void()> work) override { work_ = std::move(work); }
  Key waitKey() override {
    if (work_) std::exchange(work_, nullptr)();
    return ScriptedDevice::waitKey();
  }
  void rehearse(const Screens& /*first*/, const Screens& then) override {
    ++rehearsals;
    rehearsedPage = renderPage(then.page);
  }
  int rehearsals = 0;
  Image rehearsedPage;

 private:
  std::function<void()> work_;
};

// A drive C of its own: the bundled value files, which a case may change.
struct OwnDrive {
  TemporaryFolder folder{"kelvoran-ahead"};
  fs::path values = folder.path / "KELVORAN";
  OwnDrive() { fs::copy(KELVORAN_BUNDLED_DRIVE_C, folder.path, fs::copy_options::recursive); }
};

// What the user sees at a key: the display shown and the side panel.
struct Seen {
  Image display;
  std::vector<std::string> side;
  friend bool operator==(const Seen&, const Seen&) = default;
};

Seen seen(const Screens& screens) {
  Seen out{screens.pageShown() ? renderPage(screens.page) : renderTextScreen(screens.text), {}};
  for (int row = 1; row <= SidePanel::rows; ++row) {
    std::string cells;
    for (int column = 1; column <= SidePanel::columns; ++column) {
      const Cell& cell = screens.side.cell(row, column);
      cells += {static_cast<char>(cell.ch), static_cast<char>('A' + cell.fg),
                static_cast<char>('A' + cell.bg)};
    }
    out.side.push_back(cells);
  }
  return out;
}

// A whole run: the title, a design through the form with the given last
// entry, its result, and the end. `atEnter` acts on the drive's value files
// while the program waits for the Enter of the last entry.
struct RunSeen {
  std::vector<Seen> waits;
  ProgramEnd end;
  int rehearsals = 0;
  bool rehearsedWhatShowed = false;
};

struct AheadCase {
  const char* name;
  const char* selection;
  const char* tolerance;  // the keys of the last entry, before its Enter
  std::function<void(const fs::path& values)> before;
  std::function<void(const fs::path& values)> atEnter;
  bool drawnAhead;  // the result page is the one worked out ahead
};

void PrintTo(const AheadCase& c, std::ostream* os) {
  *os << c.name;
}

RunSeen runDesign(const AheadCase& c, bool preparing) {
  OwnDrive drive;
  if (c.before) c.before(drive.values);
  const std::string form = std::string("\r") + c.selection + "\r1000\r10\r15\r2\r" + c.tolerance;
  const std::size_t enter = typed(form).size();
  std::vector<Key> script = keys({typed(form), typed("\r\r3\r")});
  Screens screens;
  PreparingDevice preparingDevice(screens, script);
  ScriptedDevice plainDevice(screens, script);
  ScriptedDevice& device = preparing ? preparingDevice : plainDevice;
  RunSeen out;
  device.onWait = [&](const Screens& s, std::size_t index) {
    out.waits.push_back(seen(s));
    if (index == enter && c.atEnter) c.atEnter(drive.values);
  };
  DriveFolder folder(drive.folder.path);
  out.end = runProgram(screens, device, folder);
  out.rehearsals = preparingDevice.rehearsals;
  for (const Seen& each : out.waits)
    if (preparingDevice.rehearsals > 0 && each.display == preparingDevice.rehearsedPage)
      out.rehearsedWhatShowed = true;
  return out;
}

void replaceFile(const fs::path& file, const fs::path& with) {
  fs::copy_file(with, file, fs::copy_options::overwrite_existing);
}

class DesignAheadRun : public ::testing::TestWithParam<AheadCase> {};

TEST_P(DesignAheadRun, ShowsWhatTheDesignAtTheEnterShows) {
  const AheadCase& c = GetParam();
  const RunSeen plain = runDesign(c, false);
  const RunSeen ahead = runDesign(c, true);
  ASSERT_EQ(ahead.waits.size(), plain.waits.size());
  for (std::size_t i = 0; i < plain.waits.size(); ++i)
    EXPECT_TRUE(ahead.waits[i] == plain.waits[i]) << "what showed at key " << i << " differs";
  EXPECT_EQ(ahead.end.reason, plain.end.reason);
  EXPECT_EQ(ahead.end.status, plain.end.status);
  EXPECT_EQ(ahead.end.message, plain.end.message);
  EXPECT_EQ(ahead.rehearsedWhatShowed, c.drawnAhead)
      << ahead.rehearsals << " designs worked out ahead";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesignAheadRun,
    ::testing::Values(AheadCase{"FivePerCent", "1", "5", {}, {}, true},
                      AheadCase{"EditedToTenPerCent", "1", "5\b10", {}, {}, true},
                      AheadCase{"NothingTyped", "1", "", {}, {}, true},
                      AheadCase{"Noninverting", "2", "5", {}, {}, true},
                      AheadCase{"FileChangedBeforeTheEnter",
                                "1",
                                "5",
                                {},
                                [](const fs::path& values) {
                                  replaceFile(values / "5RESARY.DAT", values / "10RESARY.DAT");
                                },
                                false},
                      AheadCase{"FileThereOnlyAtTheEnter", "1", "5",
                                [](const fs::path& values) {
                                  fs::rename(values / "5RESARY.DAT", values / "5RESARY.OLD");
                                },
                                [](const fs::path& values) {
                                  fs::rename(values / "5RESARY.OLD", values / "5RESARY.DAT");
                                },
                                false},
                      AheadCase{"FileGoneAtTheEnter",
                                "1",
                                "5",
                                {},
                                [](const fs::path& values) { fs::remove(values / "5RESARY.DAT"); },
                                false},
                      AheadCase{"MenuInstead", "1", "5\bM", {}, {}, false}),
    [](const ::testing::TestParamInfo<AheadCase>& info) { return std::string(info.param.name); });

// The design worked out ahead is taken only where the pass's own reading
// finds the same records for the same record, and then leaves the screens
// and the record as drawing them at the Enter does.
struct TakeCase {
  const char* name;
  const char* toleranceAhead;  // the last entry as it stood when worked out
  std::function<void(const fs::path& values)> between;
  bool taken;
};

void PrintTo(const TakeCase& c, std::ostream* os) {
  *os << c.name;
}

class DesignAheadTaken : public ::testing::TestWithParam<TakeCase> {};

// The form filled in (the tolerance 5), on screens of its own.
struct FormDone {
  Screens screens;
  ScriptedDevice device;
  DriveFolder drive;
  Session session;
  FormDone(const fs::path& driveC, std::string tolerance = "5")
      : device(screens, typed("1000\r10\r15\r2\r" + tolerance + "\r")),
        drive(driveC),
        session{DesignRecord{}, screens, device, drive} {
    session.record.selection = 1;
    enterParameters(session);
  }
};

TEST_P(DesignAheadTaken, OnlyWhereThePassReadsWhatWasRead) {
  const TakeCase& c = GetParam();
  OwnDrive drive;
  FormDone drawn(drive.folder.path);
  FormDone ahead(drive.folder.path);
  FormDone likely(drive.folder.path, c.toleranceAhead);
  DesignAhead design(designInverting, drawInvertingSchematic);
  design.workOut(ahead.session, likely.session.record);
  if (c.between) c.between(drive.values);

  designInverting(drawn.session);
  drawInvertingSchematic(drawn.session);
  showDesignCheck(drawn.session);
  drawResultsPanel(drawn.session);
  designInverting(ahead.session);
  const bool taken = design.takeInto(ahead.session);
  EXPECT_EQ(taken, c.taken);
  if (!taken) return;
  EXPECT_TRUE(identical(ahead.session.record, drawn.session.record));
  EXPECT_TRUE(seen(ahead.screens) == seen(drawn.screens));
  EXPECT_EQ(ahead.session.valuesRead, nullptr);
  // Nothing is taken twice.
  EXPECT_FALSE(design.takeInto(ahead.session));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesignAheadTaken,
    ::testing::Values(TakeCase{"TheSameRecords", "5", {}, true},
                      TakeCase{"AnotherTolerance", "10", {}, false},
                      TakeCase{"OneRecordChanged", "5",
                               [](const fs::path& values) {
                                 fs::resize_file(values / "5RESARY.DAT",
                                                 fs::file_size(values / "5RESARY.DAT") - 8);
                               },
                               false}),
    [](const ::testing::TestParamInfo<TakeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvoran::testing
