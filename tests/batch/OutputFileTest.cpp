// kelvoran-design's output files where writing goes wrong: a full device, a
// full disk, a pipe with and without a reader, two outputs to one file, and
// an old file replaced as it was.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "DesignCommand.h"
#include "batch/EndingSignals.h"
#include "batch/OutputFile.h"
#include "platform/image/Image.h"
#include "tests/support/TemporaryFolder.h"

namespace kelvoran::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> plainWith(const std::vector<std::string>& more) {
  std::vector<std::string> args = plainDesign;
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

std::string cannotWrite(const std::string& name, const std::string& reason) {
  return "kelvoran-design: cannot write " + name + ": " + reason + "\n";
}

// The names in a folder.
std::set<std::string> names(const fs::path& folder) {
  std::set<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    found.insert(entry.path().filename().string());
  }
  return found;
}

void writeText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// A device node of the full device (character 1, 7) in a folder of the
// test's own: every write to it fails for want of space.
class FullDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    full_ = folder_.path / "full";
    if (mknod(full_.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
      GTEST_SKIP() << "mknod is not permitted here: " << std::strerror(errno);
    }
    const int fd = open(full_.c_str(), O_WRONLY);
    const bool full = fd >= 0 && write(fd, "x", 1) < 0 && errno == ENOSPC;
    if (fd >= 0) close(fd);
    if (!full) GTEST_SKIP() << "device nodes do not work in " << folder_.path << " (nodev)";
  }

  // The node is still there, still the full device.
  void expectNodeKept() {
    struct stat found {};
    ASSERT_EQ(lstat(full_.c_str(), &found), 0);
    EXPECT_TRUE(S_ISCHR(found.st_mode));
    EXPECT_EQ(found.st_rdev, makedev(1, 7));
  }

  TemporaryFolder folder_{"kelvoran-design"};
  fs::path full_;
};

TEST_F(FullDevice, AFileOnItEndsWith1AndTheNodeStays) {
  for (const char* option : {"--page", "--loop"}) {
    const Outcome outcome = runDesign(plainWith({option, full_.string()}));
    EXPECT_EQ(outcome.status, 1) << option;
    EXPECT_EQ(outcome.err, cannotWrite(full_.string(), "No space left on device")) << option;
    EXPECT_EQ(outcome.out, "") << option;
    expectNodeKept();
  }
  // Through a symbolic link, which stays a link.
  const fs::path link = folder_.path / "page.png";
  fs::create_symlink(full_, link);
  EXPECT_EQ(runDesign(plainWith({"--page", link.string()})).status, 1);
  EXPECT_TRUE(fs::is_symlink(link));
  expectNodeKept();
}

TEST_F(FullDevice, StandardOutputOnItEndsWith1WithAMessage) {
  const std::vector<std::vector<std::string>> commands = {
      plainDesign,
      plainWith({"--json"}),
      plainWith({"--page", "-"}),
      plainWith({"--loop", "-"}),
      {"--help"},
      {"-h"},
      {"--version"},
  };
  for (const auto& args : commands) {
    const Outcome outcome = runDesign(args, {}, full_);
    EXPECT_EQ(outcome.status, 1) << ::testing::PrintToString(args);
    EXPECT_EQ(outcome.err, cannotWrite("standard output", "No space left on device"))
        << ::testing::PrintToString(args);
  }
  expectNodeKept();
}

// A small tmpfs of the test's own, mounted in a mount namespace that a
// child process holds; the test reaches it through the child's root.
class SmallDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const std::string mountPoint = folder_.path.string();
    child_ = fork();
    ASSERT_GE(child_, 0);
    if (child_ == 0) {
      close(ready[0]);
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      char mounted =
          unshare(CLONE_NEWNS) == 0 &&
          mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
          mount("tmpfs", mountPoint.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k") == 0;
      if (write(ready[1], &mounted, 1) != 1 || !mounted) _exit(1);
      for (;;) pause();
    }
    close(ready[1]);
    char mounted = 0;
    const bool told = read(ready[0], &mounted, 1) == 1;
    close(ready[0]);
    if (!told || !mounted) {
      GTEST_SKIP() << "a tmpfs in a mount namespace of its own is not permitted here";
    }
    disk_ = fs::path("/proc") / std::to_string(child_) / "root" / folder_.path.relative_path();
  }

  void TearDown() override {
    if (child_ > 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
  }

  // Fills the disk with a file of its own, leaving `free` bytes (whole pages).
  void fill(off_t free) {
    const fs::path filler = disk_ / "filler";
    const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    off_t size = 0;
    for (ssize_t n; (n = write(fd, block.data(), block.size())) > 0;) size += n;
    EXPECT_EQ(errno, ENOSPC);
    ASSERT_EQ(ftruncate(fd, size - free), 0);
    close(fd);
  }

  TemporaryFolder folder_{"kelvoran-design"};
  pid_t child_ = -1;
  fs::path disk_;
};

TEST_F(SmallDisk, AFailedWriteLeavesTheOldFileAndNoOther) {
  const fs::path page = disk_ / "page.png", loop = disk_ / "loop.svg";
  ASSERT_EQ(runDesign(plainWith({"--page", page.string(), "--loop", loop.string()})).status, 0);
  const std::string oldPage = contents(page), oldLoop = contents(loop);
  ASSERT_TRUE(oldPage.starts_with("\x89PNG"));

  // Room for a part of the page only.
  fill(4096);
  const std::vector<std::string> other = {"noninverting", "--freq", "5M",     "--vin", "2",
                                          "--vcc",        "12",     "--trig", "1",     "--page",
                                          page.string()};
  Outcome outcome = runDesign(other);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, cannotWrite(page.string(), "No space left on device"));
  EXPECT_EQ(contents(page), oldPage);

  fill(0);
  outcome = runDesign(plainWith({"--tolerance", "10", "--loop", loop.string()}));
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, cannotWrite(loop.string(), "No space left on device"));
  EXPECT_EQ(contents(loop), oldLoop);

  const fs::path fresh = disk_ / "new.png";
  outcome = runDesign(plainWith({"--page", fresh.string()}));
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, cannotWrite(fresh.string(), "No space left on device"));
  EXPECT_EQ(names(disk_), (std::set<std::string>{"filler", "loop.svg", "page.png"}));
}

class Pipe : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(mkfifo(pipe_.c_str(), 0600), 0) << std::strerror(errno); }

  bool stillAPipe() const { return fs::is_fifo(fs::symlink_status(pipe_)); }

  TemporaryFolder folder_{"kelvoran-design"};
  fs::path pipe_ = folder_.path / "pipe";
};

TEST_F(Pipe, WithoutAReaderIsRefusedAtOnce) {
  const Outcome outcome = runDesign(plainWith({"--page", pipe_.string()}));
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, cannotWrite(pipe_.string(), "no process reads the pipe"));
  EXPECT_EQ(outcome.out, "");
  EXPECT_TRUE(stillAPipe());
}

TEST_F(Pipe, WithAReaderGetsTheWholeFileAndStays) {
  // The test reads; the pipe's buffer holds the whole picture.
  const int reader = open(pipe_.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const Outcome outcome = runDesign(plainWith({"--loop", pipe_.string()}));
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  std::string svg;
  char buffer[4096];
  for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;) svg.append(buffer, n);
  close(reader);
  EXPECT_TRUE(svg.starts_with("<svg xmlns=")) << svg;
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
  EXPECT_TRUE(stillAPipe());
}

// Two outputs that name one file, in a folder with a file X (where `exists`),
// a folder sub, a link to X, a link to the folder itself and a hard link to X.
struct SameFileCase {
  const char* name;
  bool exists;
  const char* page;
  const char* loop;
};

void PrintTo(const SameFileCase& c, std::ostream* os) {
  *os << c.name;
}

const SameFileCase sameFiles[] = {
    {"SamePath", false, "X", "X"},
    {"SamePathOfAnOldFile", true, "X", "X"},
    {"DotInThePath", false, "X", "./X"},
    {"ParentInThePath", true, "X", "sub/../X"},
    {"LinkToTheFile", true, "link", "X"},
    {"LinkToAFileNotThereYet", false, "X", "link"},
    {"LinkToTheFolder", false, "folder/X", "X"},
    {"HardLink", true, "hard", "X"},
};

class SameFile : public ::testing::TestWithParam<SameFileCase> {};

INSTANTIATE_TEST_SUITE_P(Spellings, SameFile, ::testing::ValuesIn(sameFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SameFile, IsRefusedWithStatus2AndNothingWritten) {
  const SameFileCase& c = GetParam();
  TemporaryFolder folder{"kelvoran-design"};
  const fs::path x = folder.path / "X";
  fs::create_directory(folder.path / "sub");
  fs::create_symlink("X", folder.path / "link");
  fs::create_directory_symlink(".", folder.path / "folder");
  if (c.exists) {
    writeText(x, "old");
    fs::create_hard_link(x, folder.path / "hard");
  }
  const std::string page = (folder.path / c.page).string(), loop = (folder.path / c.loop).string();
  const Outcome outcome = runDesign(plainWith({"--page", page, "--loop", loop}));
  EXPECT_EQ(outcome.status, 2);
  EXPECT_TRUE(outcome.err.starts_with("kelvoran-design: --page " + page + " and --loop " + loop +
                                      " are the same file\nusage: "))
      << outcome.err;
  EXPECT_EQ(outcome.out, "");
  if (c.exists) {
    EXPECT_EQ(contents(x), "old");
  } else {
    EXPECT_FALSE(fs::exists(fs::symlink_status(x)));
  }
}

TEST(SameFileAsStandardOutput, IsRefusedWithStatus2) {
  TemporaryFolder folder{"kelvoran-design"};
  const fs::path out = folder.path / "out";
  writeText(out, "");
  const std::vector<std::vector<std::string>> commands = {
      plainWith({"--page", "-", "--loop", "-"}), plainWith({"--page", "-", "--json"}),
      plainWith({"--loop", out.string()}),  // the file standard output writes
  };
  for (const auto& args : commands) {
    const Outcome outcome = runDesign(args, {}, out);
    EXPECT_EQ(outcome.status, 2) << ::testing::PrintToString(args);
    EXPECT_NE(outcome.err.find(" are the same file\n"), std::string::npos) << outcome.err;
    EXPECT_EQ(contents(out), "");
  }
}

// A device is no file that one output could overwrite with another: a null
// device of the test's own takes them all, as the shell's redirection does.
TEST(SameDevice, TakesEveryOutput) {
  TemporaryFolder folder{"kelvoran-design"};
  const fs::path null = folder.path / "null";
  if (mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    GTEST_SKIP() << "mknod is not permitted here: " << std::strerror(errno);
  }
  const int fd = open(null.c_str(), O_WRONLY);
  const bool works = fd >= 0 && write(fd, "x", 1) == 1;
  if (fd >= 0) close(fd);
  if (!works) GTEST_SKIP() << "device nodes do not work in " << folder.path << " (nodev)";
  const Outcome outcome = runDesign(plainWith({"--page", null.string(), "--loop", null.string()}));
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
}

TEST(OutputFile, AnOldFileIsReplacedWithItsPermissionsAndItsLinksKept) {
  TemporaryFolder folder{"kelvoran-design"};
  const fs::path page = folder.path / "page.png", link = folder.path / "link.png";
  writeText(page, "old");
  ASSERT_EQ(chmod(page.c_str(), 0640), 0);
  fs::create_symlink("page.png", link);
  struct stat before {};
  ASSERT_EQ(stat(page.c_str(), &before), 0);

  const Outcome outcome = runDesign(plainWith({"--page", link.string()}));
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(readPng(page.string()));
  struct stat after {};
  ASSERT_EQ(stat(page.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_NE(after.st_ino, before.st_ino);  // a new file took its name
  EXPECT_EQ(names(folder.path), (std::set<std::string>{"link.png", "page.png"}));
}

TEST(OutputFile, ANewFileGetsTheUsualPermissions) {
  TemporaryFolder folder{"kelvoran-design"};
  const fs::path loop = folder.path / "loop.svg";
  const mode_t old = umask(027);
  const Outcome outcome = runDesign(plainWith({"--loop", loop.string()}));
  umask(old);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  struct stat found {};
  ASSERT_EQ(stat(loop.c_str(), &found), 0);
  EXPECT_EQ(found.st_mode & 07777, 0640u);
}

TEST(OutputFile, AFolderIsNoFile) {
  TemporaryFolder folder{"kelvoran-design"};
  const Outcome outcome = runDesign(plainWith({"--page", folder.path.string()}));
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, cannotWrite(folder.path.string(), "Is a directory"));
  EXPECT_TRUE(fs::is_directory(folder.path));
}

// Every name a folder takes can be written, whatever its length, new or old.
struct LongName {
  const char* name;
  std::size_t length;  // of the whole name, in bytes
  bool old;
};

void PrintTo(const LongName& n, std::ostream* os) {
  *os << n.name;
}

class LongOutputName : public ::testing::TestWithParam<LongName> {};

INSTANTIATE_TEST_SUITE_P(Lengths, LongOutputName,
                         ::testing::Values(LongName{"NewOf248Bytes", 248, false},
                                           LongName{"NewOf255Bytes", 255, false},
                                           LongName{"OldOf255Bytes", 255, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(LongOutputName, IsWrittenWholeWithNothingBesideIt) {
  TemporaryFolder folder{"kelvoran-design"};
  const std::string name = std::string(GetParam().length - 4, 'w') + ".svg";
  const fs::path loop = folder.path / name;
  if (GetParam().old) writeText(loop, "old");
  const Outcome outcome = runDesign(plainWith({"--loop", loop.string()}));
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_TRUE(contents(loop).starts_with("<svg ")) << contents(loop).substr(0, 20);
  EXPECT_EQ(names(folder.path), std::set<std::string>{name});
}

// The signal that the file size limit sends, standing in for one from
// outside at a known moment: halfway through the file.
volatile sig_atomic_t endingSignal = 0;

void sendEndingSignal(int) {
  raise(endingSignal);
}

class SignalWhileWriting : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Signals, SignalWhileWriting, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST_P(SignalWhileWriting, EndsByItWithTheOldFileAndNoTemporaryLeft) {
  TemporaryFolder folder{"kelvoran-design"};
  const fs::path wave = folder.path / "wave.svg";
  writeText(wave, "old");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    catchEndingSignals();
    endingSignal = GetParam();
    signal(SIGXFSZ, sendEndingSignal);
    const rlimit limit{1 << 16, 1 << 16};
    setrlimit(RLIMIT_FSIZE, &limit);
    writeOutput(OutputFile{"--wave", wave.string()}, std::string(1 << 20, 'x'));
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), GetParam());
  EXPECT_EQ(contents(wave), "old");
  EXPECT_EQ(names(folder.path), std::set<std::string>{"wave.svg"});
}

}  // namespace
}  // namespace kelvoran::testing
