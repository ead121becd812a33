// kelvoran-design's output files: a file is written whole or left as it was,
// and what is no regular file is written in place, never removed.
#include "batch/OutputFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <tuple>

#include "batch/EndingSignals.h"

namespace kelvoran {

namespace {

namespace fs = std::filesystem;

constexpr int linkLimit = 40;  // the kernel's own limit on links in a row

// The path a name ends at with its symbolic links followed; a missing file
// keeps its name, and a loop of links stops at the limit (opening it then
// says so).
fs::path followedLinks(fs::path path) {
  for (int hop = 0; hop < linkLimit; ++hop) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) break;
    const fs::path link = fs::read_symlink(path, error);
    if (error) break;
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
  return path;
}

std::string failure(const OutputFile& file, const std::string& reason) {
  return "cannot write " + (file.path == "-" ? std::string("standard output") : file.path) + ": " +
         reason;
}

std::string failure(const OutputFile& file, int error) {
  return failure(file, std::strerror(error));
}

// Writes every byte, waiting where the descriptor does not block; 0, or the
// errno of the failure.
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(fd, bytes.data(), bytes.size());
    if (count >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(count));
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd ready{fd, POLLOUT, 0};
      if (::poll(&ready, 1, -1) < 0 && errno != EINTR) return errno;
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

// The process's file mode mask, which can only be read by setting it.
mode_t fileModeMask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// A regular file, new (old is null) or old, replaced by a temporary file in
// its folder once that holds every byte.
std::optional<std::string> replaceRegular(const OutputFile& file, const fs::path& target,
                                          std::string_view contents, const struct stat* old) {
  // An old file that may not be written is not replaced either.
  if (old && ::access(target.c_str(), W_OK) != 0) return failure(file, errno);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // A name of its own length, whatever the target's: every name that the
  // folder takes can be written.
  std::string temporary = (folder / ".kv-XXXXXX").string();
  const int fd = makeTemporaryFile(temporary, O_CLOEXEC);
  if (fd < 0) return failure(file, errno);

  int error = 0;
  if (old) {
    // The old owner where that is allowed; else the file becomes ours.
    if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
    }
    if (::fchmod(fd, old->st_mode & 07777) != 0) error = errno;
  } else if (::fchmod(fd, 0666 & ~fileModeMask()) != 0) {
    error = errno;
  }
  if (!error) error = writeAll(fd, contents);
  if (!error && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (!error) error = renameTemporaryFile(temporary, target.string());
  if (error) {
    removeTemporaryFile(temporary);
    return failure(file, error);
  }
  return std::nullopt;
}

// A device or a pipe, written where it is; opening does not wait for a
// reader, so that a pipe without one is refused at once.
std::optional<std::string> writeInPlace(const OutputFile& file, const fs::path& target,
                                        std::string_view contents, const struct stat& found) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENXIO && S_ISFIFO(found.st_mode)) {
      return failure(file, "no process reads the pipe");
    }
    return failure(file, errno);
  }
  int error = 0;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) error = errno;
  if (!error) error = writeAll(fd, contents);
  if (::close(fd) != 0 && !error) error = errno;
  if (error) return failure(file, error);
  return std::nullopt;
}

// What makes two outputs one file: its device and inode where it exists
// (standard output's own for "-"), else its folder's and its name, else its
// name alone. A device or a pipe other than standard output has none: what
// is written to it is no file that a second output could replace, so a null
// device may take every output.
using Identity = std::tuple<dev_t, ino_t, std::string>;

std::optional<Identity> identity(const OutputFile& file) {
  struct stat found {};
  if (file.path == "-") {
    if (::fstat(STDOUT_FILENO, &found) != 0 || !S_ISREG(found.st_mode)) {
      return Identity{0, 0, "-"};
    }
    return Identity{found.st_dev, found.st_ino, ""};
  }
  const fs::path target = followedLinks(file.path);
  if (::stat(target.c_str(), &found) == 0) {
    if (!S_ISREG(found.st_mode) && !S_ISDIR(found.st_mode)) return std::nullopt;
    return Identity{found.st_dev, found.st_ino, ""};
  }
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  if (::stat(folder.c_str(), &found) == 0) {
    return Identity{found.st_dev, found.st_ino, target.filename().string()};
  }
  std::error_code error;
  return Identity{0, 0, fs::absolute(target, error).lexically_normal().string()};
}

}  // namespace

std::optional<std::string> writeOutput(const OutputFile& file, std::string_view contents) {
  if (file.path == "-") {
    if (const int error = writeAll(STDOUT_FILENO, contents)) return failure(file, error);
    return std::nullopt;
  }
  const fs::path target = followedLinks(file.path);
  struct stat found {};
  if (::stat(target.c_str(), &found) != 0) {
    if (errno != ENOENT) return failure(file, errno);
    return replaceRegular(file, target, contents, nullptr);
  }
  if (S_ISREG(found.st_mode)) return replaceRegular(file, target, contents, &found);
  if (S_ISDIR(found.st_mode)) return failure(file, EISDIR);
  return writeInPlace(file, target, contents, found);
}

std::optional<std::string> closeStandardOutput() {
  // A descriptor closed from the start has already failed every write.
  if (::close(STDOUT_FILENO) != 0 && errno != EBADF && errno != EINTR) {
    return failure(OutputFile{"", "-"}, errno);
  }
  return std::nullopt;
}

std::optional<std::pair<std::size_t, std::size_t>> sameFile(const std::vector<OutputFile>& files) {
  std::vector<std::optional<Identity>> identities;
  for (const OutputFile& file : files) identities.push_back(identity(file));
  for (std::size_t i = 0; i < files.size(); ++i) {
    for (std::size_t j = i + 1; j < files.size(); ++j) {
      if (identities[i] && identities[i] == identities[j]) return std::pair{i, j};
    }
  }
  return std::nullopt;
}

}  // namespace kelvoran
