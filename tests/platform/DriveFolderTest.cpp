// The drive folder on real temporary folders: records, names, failures and
// permissions, and where drive C: lies.
#include "platform/drive/DriveFolder.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TemporaryFolder.h"
#include "tests/support/ValueRecords.h"

namespace kelvoran {
namespace {

namespace fs = std::filesystem;

// A fresh temporary folder laid out as a host folder for drive C:, with
// helpers that write value files into it.
class DriveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path.empty());
    root_ = folder_.path;
    driveC_ = root_ / "drive-c";
    fs::create_directories(driveC_ / "KELVORAN");
  }

  // Writes doubles as little-endian records, then any extra bytes.
  static void writeRecords(const fs::path& path, const std::vector<double>& values,
                           std::size_t extraBytes = 0) {
    std::ofstream(path, std::ios::binary)
        << testing::valueRecords(values) << std::string(extraBytes, '\x7f');
  }

  OpenedRecords open(std::string_view dosPath) { return DriveFolder(driveC_).openRecords(dosPath); }

  // The reason an open failed, or "opened" when it did not.
  std::string outcome(std::string_view dosPath) {
    OpenedRecords opened = open(dosPath);
    return opened.file ? "opened" : opened.error;
  }

  testing::TemporaryFolder folder_{"kelvoran-drive"};
  fs::path root_;
  fs::path driveC_;
};

TEST_F(DriveFolderTest, ReadsLittleEndianRecordsNumberedFromOne) {
  writeRecords(driveC_ / "KELVORAN" / "5RESARY.DAT", {0, 4.7, 47000, -1e300});
  OpenedRecords opened = open("C:\\KELVORAN\\5RESARY.DAT");
  ASSERT_TRUE(opened.file) << opened.error;
  RecordFile& file = *opened.file;
  EXPECT_EQ(file.recordCount(), 4);
  EXPECT_EQ(file.readRecord(2), 4.7);
  EXPECT_EQ(file.readRecord(1), 0.0);
  EXPECT_EQ(file.readRecord(4), -1e300);
  EXPECT_EQ(file.readRecord(3), 47000.0);
  EXPECT_EQ(file.readRecord(0), std::nullopt);
  EXPECT_EQ(file.readRecord(5), std::nullopt);
  EXPECT_EQ(file.readRecord(-1), std::nullopt);
  EXPECT_EQ(file.readRecord(2), 4.7);  // any order, again and again
}

TEST_F(DriveFolderTest, TheBytesAreLittleEndian) {
  // 1.0 is 3F F0 00 .. 00 most significant byte first.
  {
    std::ofstream out(driveC_ / "KELVORAN" / "ONE.DAT", std::ios::binary);
    const unsigned char bytes[] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    out.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
  }
  OpenedRecords opened = open("C:\\KELVORAN\\ONE.DAT");
  ASSERT_TRUE(opened.file);
  EXPECT_EQ(opened.file->readRecord(1), 1.0);
}

TEST_F(DriveFolderTest, APartialTrailingRecordIsReportedButNotRead) {
  writeRecords(driveC_ / "KELVORAN" / "1RESARY.DAT", {1, 2, 3}, 5);
  writeRecords(driveC_ / "KELVORAN" / "10RESARY.DAT", {}, 7);
  OpenedRecords partial = open("C:\\KELVORAN\\1RESARY.DAT");
  ASSERT_TRUE(partial.file);
  EXPECT_EQ(partial.file->recordCount(), 3);
  EXPECT_TRUE(partial.file->hasPartialRecord());
  EXPECT_EQ(partial.file->readRecord(3), 3.0);
  EXPECT_EQ(partial.file->readRecord(4), std::nullopt);
  OpenedRecords tiny = open("C:\\KELVORAN\\10RESARY.DAT");
  ASSERT_TRUE(tiny.file);
  EXPECT_EQ(tiny.file->recordCount(), 0);
  EXPECT_TRUE(tiny.file->hasPartialRecord());
  EXPECT_EQ(tiny.file->readRecord(1), std::nullopt);
}

TEST_F(DriveFolderTest, NamesMatchExactlyFirstThenCaseBlind) {
  fs::rename(driveC_ / "KELVORAN", driveC_ / "Kelvoran");
  writeRecords(driveC_ / "Kelvoran" / "5resary.dat", {5});
  writeRecords(driveC_ / "Kelvoran" / "10RESARY.DAT", {10});
  writeRecords(driveC_ / "Kelvoran" / "10resary.dat", {-10});
  EXPECT_EQ(outcome("C:\\KELVORAN\\5RESARY.DAT"), "opened");
  EXPECT_EQ(outcome("c:\\kelvoran\\5Resary.Dat"), "opened");
  EXPECT_EQ(open("C:\\KELVORAN\\10resary.dat").file->readRecord(1), -10.0);
  EXPECT_EQ(open("C:\\KELVORAN\\10RESARY.DAT").file->readRecord(1), 10.0);
}

TEST_F(DriveFolderTest, FailuresNameTheirReason) {
  writeRecords(driveC_ / "KELVORAN" / "5RESARY.DAT", {5});
  fs::create_directories(driveC_ / "KELVORAN" / "1RESARY.DAT");
  writeRecords(driveC_ / "PLAIN", {1});
  ASSERT_EQ(mkfifo((driveC_ / "KELVORAN" / "PIPE.DAT").c_str(), 0600), 0);
  const struct {
    const char* dosPath;
    const char* outcome;
  } cases[] = {
      {"C:\\KELVORAN\\5RESARY.DAT", "opened"},
      {"C:/KELVORAN/5RESARY.DAT", "opened"},
      {"C:\\KELVORAN\\10RESARY.DAT", "File not found"},
      {"C:\\KELVORAN\\1RESARY.DAT", "Path/File access error"},  // a folder
      {"C:\\KELVORAN\\", "Path/File access error"},
      {"C:\\KELVORAN\\PIPE.DAT", "Path/File access error"},  // would wait for a writer
      {"C:\\MISSING\\5RESARY.DAT", "Path not found"},
      {"C:\\KELVORAN\\MISSING\\5RESARY.DAT", "Path not found"},
      {"C:\\PLAIN\\5RESARY.DAT", "Path not found"},  // a file where a folder should be
      {"C:\\KELVORAN\\\\5RESARY.DAT", "Path not found"},
      {"D:\\KELVORAN\\5RESARY.DAT", "Path not found"},
      {"KELVORAN\\5RESARY.DAT", "Path not found"},
      {"C:KELVORAN\\5RESARY.DAT", "Path not found"},
      {"", "Path not found"},
  };
  for (const auto& c : cases) EXPECT_EQ(outcome(c.dosPath), c.outcome) << c.dosPath;
}

TEST_F(DriveFolderTest, AFileTooLargeForAnySeriesIsRefusedUnread) {
  const fs::path folder = driveC_ / "KELVORAN";
  writeRecords(folder / "1RESARY.DAT", {});
  fs::resize_file(folder / "1RESARY.DAT", 1 << 20);
  writeRecords(folder / "5RESARY.DAT", {});
  fs::resize_file(folder / "5RESARY.DAT", (1 << 20) + 8);
  writeRecords(folder / "10RESARY.DAT", {});
  fs::resize_file(folder / "10RESARY.DAT", std::uintmax_t{100} << 30);  // sparse: no disk taken
  EXPECT_EQ(outcome("C:\\KELVORAN\\1RESARY.DAT"), "opened");
  EXPECT_EQ(outcome("C:\\KELVORAN\\5RESARY.DAT"), "Standard value file too large");
  EXPECT_EQ(outcome("C:\\KELVORAN\\10RESARY.DAT"), "Standard value file too large");
}

// Runs `work` in a child process that holds no privilege (as nobody when
// the test runs as root, where permissions do not bite) and returns what it
// wrote.
std::string unprivileged(const std::function<std::string()>& work) {
  int out[2];
  if (pipe(out) != 0) return "no pipe";
  pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    constexpr uid_t nobody = 65534;
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0))
      _exit(1);
    std::string result = work();
    [[maybe_unused]] ssize_t n = write(out[1], result.data(), result.size());
    _exit(0);
  }
  close(out[1]);
  std::string result;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) result.append(buffer, n);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return result;
}

TEST_F(DriveFolderTest, AccessErrorsAreNamedApartFromMissingFiles) {
  fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  const fs::path folder = driveC_ / "KELVORAN";
  writeRecords(folder / "5RESARY.DAT", {5});
  fs::permissions(folder / "5RESARY.DAT", fs::perms::none);
  // A folder that can be listed but not searched, and one that can be neither.
  fs::create_directories(folder / "LISTED");
  writeRecords(folder / "LISTED" / "1RESARY.DAT", {1});
  fs::permissions(folder / "LISTED",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_directories(folder / "CLOSED" / "INNER");
  fs::permissions(folder / "CLOSED", fs::perms::none);
  const std::string outcomes = unprivileged([&] {
    std::string out;
    for (const char* dosPath : {"C:\\KELVORAN\\5RESARY.DAT", "C:\\KELVORAN\\LISTED\\1RESARY.DAT",
                                "C:\\KELVORAN\\LISTED\\MISSING.DAT",
                                "C:\\KELVORAN\\CLOSED\\INNER\\X.DAT", "C:\\KELVORAN\\MISSING.DAT"})
      out += outcome(dosPath) + "\n";
    return out;
  });
  fs::permissions(folder / "LISTED", fs::perms::owner_all);
  fs::permissions(folder / "CLOSED", fs::perms::owner_all);
  EXPECT_EQ(outcomes,
            "Permission denied\n"
            "Permission denied\n"
            "Permission denied\n"
            "Permission denied\n"
            "File not found\n");
}

TEST_F(DriveFolderTest, DotDotNeverLeavesTheDriveFolder) {
  writeRecords(driveC_ / "KELVORAN" / "5RESARY.DAT", {5});
  writeRecords(root_ / "OUTSIDE.DAT", {1});
  fs::create_directories(root_ / "KELVORAN");
  writeRecords(root_ / "KELVORAN" / "10RESARY.DAT", {1});
  const struct {
    const char* dosPath;
    const char* outcome;
  } cases[] = {
      {"C:\\..\\OUTSIDE.DAT", "Path not found"},
      {"C:\\KELVORAN\\..\\..\\OUTSIDE.DAT", "Path not found"},
      {"C:\\..\\KELVORAN\\10RESARY.DAT", "Path not found"},
      {"C:\\KELVORAN\\..\\KELVORAN\\.\\5RESARY.DAT", "opened"},
      {"C:\\KELVORAN\\..", "Path/File access error"},
      {"C:/../OUTSIDE.DAT", "Path not found"},
  };
  for (const auto& c : cases) EXPECT_EQ(outcome(c.dosPath), c.outcome) << c.dosPath;
}

TEST_F(DriveFolderTest, OpeningNeverCreatesOrWrites) {
  const fs::path file = driveC_ / "KELVORAN" / "5RESARY.DAT";
  writeRecords(file, {1, 2});
  const auto written = fs::last_write_time(file);
  {
    OpenedRecords opened = open("C:\\KELVORAN\\5RESARY.DAT");
    ASSERT_TRUE(opened.file);
    opened.file->readRecord(1);
  }
  EXPECT_EQ(fs::file_size(file), 16u);
  EXPECT_EQ(fs::last_write_time(file), written);
  EXPECT_EQ(outcome("C:\\KELVORAN\\1RESARY.DAT"), "File not found");
  EXPECT_EQ(outcome("C:\\NEW\\1RESARY.DAT"), "Path not found");
  EXPECT_FALSE(fs::exists(driveC_ / "KELVORAN" / "1RESARY.DAT"));
  EXPECT_FALSE(fs::exists(driveC_ / "NEW"));
}

TEST_F(DriveFolderTest, TheFileClosesWithItsRecordFile) {
  writeRecords(driveC_ / "KELVORAN" / "5RESARY.DAT", {1});
  auto openDescriptors = [] {
    return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
  };
  const auto before = openDescriptors();
  {
    OpenedRecords opened = open("C:\\KELVORAN\\5RESARY.DAT");
    ASSERT_TRUE(opened.file);
    EXPECT_EQ(openDescriptors(), before + 1);
  }
  EXPECT_EQ(openDescriptors(), before);
}

TEST_F(DriveFolderTest, AMissingDriveFolderIsPathNotFound) {
  EXPECT_EQ(DriveFolder(root_ / "absent").openRecords("C:\\KELVORAN\\5RESARY.DAT").error,
            "Path not found");
  EXPECT_EQ(DriveFolder("").openRecords("C:\\KELVORAN\\5RESARY.DAT").error, "Path not found");
}

// Sets or clears an environment variable for one scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(DriveFolderTest, DriveCFolderIsTheVariableWhenSet) {
  ScopedEnvironment set("KELVORAN_DRIVE_C", (root_ / "absent").c_str());
  EXPECT_EQ(driveCFolder(), root_ / "absent");
  EXPECT_EQ(DriveFolder(driveCFolder()).openRecords("C:\\KELVORAN\\5RESARY.DAT").error,
            "Path not found");
}

TEST(DriveCFolder, IsTheBundledFolderBesideTheExecutableOtherwise) {
  // This test runs from <build>/tests, so <exe dir>/../share/kelvoran/drive-c
  // is the bundled folder of the build tree.
  ScopedEnvironment cleared("KELVORAN_DRIVE_C", nullptr);
  fs::path folder = driveCFolder();
  ASSERT_TRUE(fs::exists(folder)) << folder;
  EXPECT_TRUE(fs::equivalent(folder, KELVORAN_BUNDLED_DRIVE_C)) << folder;
  EXPECT_TRUE(DriveFolder(folder).openRecords("C:\\KELVORAN\\10RESARY.DAT").file);
}

}  // namespace
}  // namespace kelvoran
