// The screens are shown before the program opens a value file, so that the
// computing notice is seen while a slow file is opened and read.
#include <gtest/gtest.h>

#include <string>

#include "FakeDrive.h"
#include "design/TriggerDesign.h"
#include "platform/scripted/ScriptedDevice.h"
#include "tests/support/WorkedExample.h"

namespace kelvoran {
namespace {

// A drive that notes, at each open, what the device last showed on row 12.
class WatchingDrive : public Drive {
 public:
  explicit WatchingDrive(Drive& inner) : inner_(inner) {}
  std::string shownRow12;   // as last presented
  std::string shownAtOpen;  // shownRow12 when the file was opened

  OpenedRecords openRecords(std::string_view dosPath) override {
    shownAtOpen = shownRow12;
    return inner_.openRecords(dosPath);
  }

 private:
  Drive& inner_;
};

TEST(PresentBeforeReading, TheComputingNoticeIsShownBeforeTheValueFileOpens) {
  for (const TriggerCircuit* circuit : {&invertingCircuit, &noninvertingCircuit}) {
    FakeDrive files;
    files.files["C:\\KELVORAN\\5RESARY.DAT"] = {1000, 51000, 300000, 1e7};
    WatchingDrive drive(files);
    Screens screens;
    ScriptedDevice device{screens, {}};
    device.onPresent = [&](const Screens& shown) { drive.shownRow12 = shown.text.rowText(12); };
    Session session{testing::workedExample("NE531N", 42), screens, device, drive};

    designTrigger(session, *circuit);

    EXPECT_EQ(files.opened.size(), 1u);
    EXPECT_EQ(drive.shownAtOpen.substr(31, 16), "COMPUTING VALUES")
        << (circuit == &invertingCircuit ? "inverting" : "noninverting") << ": row 12 was \""
        << drive.shownAtOpen << "\" when the file was opened";
  }
}

}  // namespace
}  // namespace kelvoran
