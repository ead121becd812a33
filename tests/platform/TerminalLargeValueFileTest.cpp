// A design from a value file at its size limit (1 MiB of ascending values)
// gives its result page, and Ctrl+C or a signal typed or sent as it starts ends the
// program at once, without the result page.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TemporaryFolder.h"
#include "tests/support/ValueRecords.h"
#include "tests/support/VtermSession.h"

namespace kelvoran::testing {
namespace {

namespace fs = std::filesystem;

// 131 072 records from 1 ohm to 10 Mohm, evenly spread over the decades.
void writeLargeValueFile(const fs::path& driveC) {
  fs::create_directories(driveC / "KELVORAN");
  constexpr int count = 131072;
  std::vector<double> values;
  for (int n = 0; n < count; ++n) values.push_back(std::pow(10.0, 7.0 * n / (count - 1)));
  std::ofstream(driveC / "KELVORAN" / "5RESARY.DAT", std::ios::binary) << valueRecords(values);
}

// The program on a drive with the large file, at the form's last prompt of
// the worked example's inverting design at 5 %.
struct LargeFileRun {
  TemporaryFolder folder{"kelvoran-large"};
  VtermSession s;

  LargeFileRun() : s(options(folder)) {
    EXPECT_TRUE(s.waitForText(25, 29, "Press <ENTER> to continue.")) << s.screenText();
    s.type("\r");
    EXPECT_TRUE(s.waitForText(15, 27, "Selection is")) << s.screenText();
    for (const char* entry : {"1\r", "1000\r", "10\r", "15\r", "2\r"}) {
      s.type(entry);
      s.settle(60ms);
    }
    formWritten = s.output().size();
  }
  static VtermOptions options(const TemporaryFolder& folder) {
    writeLargeValueFile(folder.path);
    VtermOptions options;
    options.rows = 30;
    options.env["KELVORAN_DRIVE_C"] = folder.path.string();
    return options;
  }
  // Whether the results panel was ever written since the form: its swing
  // "28 Vpk-pk".
  bool resultShown() const { return s.output().find("Vpk-pk", formWritten) != std::string::npos; }
  std::size_t formWritten = 0;
};

TEST(TerminalLargeValueFile, GivesTheResultPage) {
  LargeFileRun run;
  run.s.type("5\r");
  ASSERT_TRUE(run.s.waitUntil([&] { return run.resultShown(); }, 5s)) << run.s.screenText();
  run.s.type("\r3\r");
  EXPECT_EQ(run.s.waitExit(), 0);
}

TEST(TerminalLargeValueFile, CtrlCTypedAheadOfTheDesignEndsItAtOnce) {
  LargeFileRun run;
  run.s.type("5\r\x03");
  const auto status = run.s.waitExit(5s);
  ASSERT_TRUE(status) << run.s.screenText();
  EXPECT_EQ(*status, 130);
  EXPECT_FALSE(run.resultShown()) << run.s.screenText();
}

TEST(TerminalLargeValueFile, ASignalAsTheDesignStartsEndsItAtOnce) {
  LargeFileRun run;
  run.s.type("5\r");
  run.s.sendSignal(SIGTERM);
  const auto status = run.s.waitExit(5s);
  ASSERT_TRUE(status) << run.s.screenText();
  EXPECT_EQ(*status, 143);
}

}  // namespace
}  // namespace kelvoran::testing
