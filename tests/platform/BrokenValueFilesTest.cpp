// A broken value folder stops the design by the fatal-error convention: the
// message and where it happened on a new line, "Hit any key to return to
// system", one key, status 255, and the terminal left as it was found.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vterm.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <regex>
#include <vector>

#include "FatalDesign.h"
#include "tests/support/ValueRecords.h"
#include "tests/support/VtermSession.h"

namespace kelvoran::testing {
namespace {

namespace fs = std::filesystem;

// A folder standing for drive C:, removed at the end of the test.
class DriveC {
 public:
  DriveC() {
    char name[] = "/tmp/kelvoran-drive-XXXXXX";
    path_ = mkdtemp(name);
  }
  ~DriveC() {
    std::error_code ec;
    fs::permissions(path_ / "KELVORAN" / "5RESARY.DAT", fs::perms::owner_all, ec);
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  fs::path valueFile() const { return path_ / "KELVORAN" / "5RESARY.DAT"; }

  // The folder with the bundled files in it.
  void copyBundled() {
    fs::copy(fs::path(KELVORAN_BUNDLED_DRIVE_C) / "KELVORAN", path_ / "KELVORAN",
             fs::copy_options::recursive);
  }
  void writeBytes(const std::string& bytes) {
    fs::create_directories(path_ / "KELVORAN");
    std::ofstream(valueFile(), std::ios::binary | std::ios::trunc) << bytes;
  }
  void writeValues(const std::vector<double>& values) { writeBytes(valueRecords(values)); }

 private:
  fs::path path_;
};

struct Broken {
  const char* name;
  std::function<void(DriveC&)> make;
  const char* message;
  bool needsNonRoot = false;
};

// Names a case in test output.
void PrintTo(const Broken& b, std::ostream* os) {
  *os << b.name;
}

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

const Broken broken[] = {
    {"MissingFolder", [](DriveC&) {}, "Path not found"},
    {"MissingFile", [](DriveC& d) { fs::create_directories(d.path() / "KELVORAN"); },
     "File not found"},
    {"EmptyFile", [](DriveC& d) { d.writeBytes(""); }, "Input past end of file"},
    {"PartialRecord",
     [](DriveC& d) {
       d.copyBundled();
       std::ofstream(d.valueFile(), std::ios::binary | std::ios::app) << "xyz";
     },
     "Bad record length"},
    {"NotANumber",
     [](DriveC& d) {
       d.writeValues({0, 10, nan, 1e7});
     },
     "Bad value in standard value file"},
    {"Infinite",
     [](DriveC& d) {
       d.writeValues({0, 10, inf});
     },
     "Bad value in standard value file"},
    {"OutOfOrder",
     [](DriveC& d) {
       d.writeValues({0, 47000, 10000, 1e7});
     },
     "Standard values out of order"},
    {"StartsBelowZero",
     [](DriveC& d) {
       d.writeValues({-1001000, 1e7});
     },
     "Negative value in standard value file"},
    {"FolderInsteadOfFile", [](DriveC& d) { fs::create_directories(d.valueFile()); },
     "Path/File access error"},
    {"Unreadable",
     [](DriveC& d) {
       d.copyBundled();
       fs::permissions(d.valueFile(), fs::perms::none);
     },
     "Permission denied", true},
    {"HugeSparseFile",
     [](DriveC& d) {
       d.writeBytes("");
       fs::resize_file(d.valueFile(), std::uintmax_t{100} << 30);
     },
     "Standard value file too large"},
    {"Pipe",
     [](DriveC& d) {
       fs::create_directories(d.path() / "KELVORAN");
       mkfifo(d.valueFile().c_str(), 0600);
     },
     "Path/File access error"},
};

class BrokenValueFiles : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenValueFiles, StopTheDesignWithTheirMessageAndStatus255) {
  const Broken& b = GetParam();
  if (b.needsNonRoot && geteuid() == 0) GTEST_SKIP() << "root reads any file";
  DriveC drive;
  b.make(drive);
  VtermOptions options;
  options.env["KELVORAN_DRIVE_C"] = drive.path().string();
  options.captureStderr = true;
  VtermSession s(options);
  ASSERT_TRUE(s.waitForText(25, 29, "Press <ENTER> to continue.")) << s.screenText();
  s.type("\r");
  ASSERT_TRUE(s.waitForText(15, 27, "Selection is")) << s.screenText();
  ASSERT_TRUE(typeDesignUntilFatalError(s)) << s.screenText();

  // COMPUTING VALUES on row 12, the message on the next line, a blank line,
  // then the prompt.
  EXPECT_EQ(s.text(12, 32, 16), "COMPUTING VALUES");
  const std::string line = s.rowText(13);
  const std::regex expected(std::string("^") + b.message +
                            " in module KELVORAN at address [0-9A-F]{4}:[0-9A-F]{4} *$");
  EXPECT_TRUE(std::regex_match(line, expected)) << line;
  EXPECT_EQ(s.text(15, 1, 31), "Hit any key to return to system");

  s.type("x");
  auto status = s.waitExit();
  ASSERT_TRUE(status) << s.screenText();
  EXPECT_EQ(*status, 255);
  EXPECT_NE(s.stderrText().find(b.message), std::string::npos) << s.stderrText();
  EXPECT_TRUE(VtermSession::sameModes(s.initialModes(), s.currentModes()));
  EXPECT_FALSE(s.altScreen());
  EXPECT_TRUE(s.cursorVisible());
}

INSTANTIATE_TEST_SUITE_P(Folders, BrokenValueFiles, ::testing::ValuesIn(broken),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvoran::testing
