// Drive C: as a host folder, its value files read by records.
#include "platform/drive/DriveFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/drive/RecordBytes.h"
#include "platform/drive/ValueFileLimit.h"

namespace kelvoran {

namespace fs = std::filesystem;

namespace {

// A value file read whole into memory when it is opened; its descriptor is
// closed when it is destroyed.
class HostRecordFile : public RecordBytes {
 public:
  HostRecordFile(int descriptor, std::vector<unsigned char> bytes, bool readable)
      : RecordBytes(std::move(bytes), readable), descriptor_(descriptor) {}
  ~HostRecordFile() override { close(descriptor_); }
  HostRecordFile(const HostRecordFile&) = delete;
  HostRecordFile& operator=(const HostRecordFile&) = delete;

 private:
  int descriptor_;
};

// Reads a whole file of a known size in one buffered read (more only when
// the system hands it over in parts); false when reading fails or the file
// is shorter than its size said.
bool readWhole(int descriptor, std::vector<unsigned char>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n =
        pread(descriptor, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// DOS names are case-blind: A to Z match a to z, nothing else changes.
bool sameDosName(std::string_view a, std::string_view b) {
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return upper(x) == upper(y); });
}

// The entry of `folder` that `name` stands for: the exact name when it
// exists, else the first (in name order) that matches case-blind; nothing
// when no entry matches. `denied` is set when the folder may not be searched.
std::optional<fs::path> findEntry(const fs::path& folder, const std::string& name, bool& denied) {
  std::error_code ec;
  fs::path exact = folder / name;
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  denied = ec.value() == EACCES || ec.value() == EPERM;
  std::vector<fs::path> matches;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (sameDosName(it->path().filename().string(), name)) matches.push_back(it->path());
  }
  if (matches.empty()) return std::nullopt;
  return *std::min_element(matches.begin(), matches.end());
}

// The components of a path after "C:\", split at backslashes (and slashes,
// which DOS takes as separators too).
std::vector<std::string> splitComponents(std::string_view rest) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : rest) {
    if (c == '\\' || c == '/') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

OpenedRecords failed(const char* message) {
  return {nullptr, message};
}

bool isDirectory(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// A file may not be read, or a folder on its path may not be searched.
constexpr const char* permissionDenied = "Permission denied";

// Opens a value file without waiting: a pipe put in its place never blocks
// the open.
int openWithoutWaiting(const fs::path& path) {
  return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// Checks what was opened as a value file, and reads it.
OpenedRecords readValueFile(int descriptor) {
  // Only a regular file is a value file: a folder, a device or a pipe is not.
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return failed("Path/File access error");
  }
  if (status.st_size > largestValueFile) {
    close(descriptor);
    return failed(valueFileTooLarge);
  }
  std::vector<unsigned char> bytes(static_cast<std::size_t>(status.st_size));
  const bool readable = readWhole(descriptor, bytes);
  return {std::make_unique<HostRecordFile>(descriptor, std::move(bytes), readable), {}};
}

OpenedRecords openValueFile(const fs::path& path) {
  int descriptor = openWithoutWaiting(path);
  if (descriptor < 0) {
    if (errno == EACCES || errno == EPERM) return failed(permissionDenied);
    if (errno == ENOENT) return failed("File not found");
    return failed("Path/File access error");
  }
  return readValueFile(descriptor);
}

// A name that stands for an entry of its folder as it is spelt, if there is one.
bool plainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('\0') == std::string::npos;
}

}  // namespace

DriveFolder::DriveFolder(std::filesystem::path driveC) : driveC_(std::move(driveC)) {}

const std::filesystem::path& DriveFolder::folder() const {
  if (!driveC_) driveC_ = driveCFolder();
  return *driveC_;
}

OpenedRecords DriveFolder::openRecords(std::string_view dosPath) {
  const bool onDriveC = dosPath.size() >= 3 && (dosPath[0] == 'C' || dosPath[0] == 'c') &&
                        dosPath[1] == ':' && (dosPath[2] == '\\' || dosPath[2] == '/');
  const fs::path& driveC = folder();
  if (!onDriveC || driveC.empty()) return failed("Path not found");

  std::vector<std::string> parts = splitComponents(dosPath.substr(3));
  const std::string fileName = parts.back();
  parts.pop_back();

  // A path whose every folder and file is there as it is spelt opens at
  // once, as the walk below would find it. Any other path, and any failure,
  // takes the walk, which matches names case-blind and says what is wrong.
  if (plainName(fileName) && std::all_of(parts.begin(), parts.end(), plainName)) {
    fs::path direct = driveC;
    for (const std::string& part : parts) direct /= part;
    direct /= fileName;
    if (int descriptor = openWithoutWaiting(direct); descriptor >= 0)
      return readValueFile(descriptor);
  }
  if (!isDirectory(driveC)) return failed("Path not found");

  // Walk the folders. ".." goes up but never above the drive's root, so no
  // path leaves the drive folder.
  std::vector<fs::path> folders{driveC};
  for (const std::string& part : parts) {
    if (part == ".") continue;
    if (part == "..") {
      if (folders.size() == 1) return failed("Path not found");
      folders.pop_back();
      continue;
    }
    if (part.empty() || part.find('\0') != std::string::npos) return failed("Path not found");
    bool denied = false;
    std::optional<fs::path> next = findEntry(folders.back(), part, denied);
    if (denied) return failed(permissionDenied);
    if (!next || !isDirectory(*next)) return failed("Path not found");
    folders.push_back(*next);
  }

  if (fileName.empty() || fileName == "." || fileName == "..") {
    return failed("Path/File access error");
  }
  if (fileName.find('\0') != std::string::npos) return failed("Bad file name");
  bool denied = false;
  std::optional<fs::path> file = findEntry(folders.back(), fileName, denied);
  if (denied) return failed(permissionDenied);
  if (!file) return failed("File not found");
  return openValueFile(*file);
}

std::filesystem::path driveCFolder() {
  const char* configured = std::getenv("KELVORAN_DRIVE_C");
  if (configured && *configured) return configured;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  fs::path exeDir = exe.parent_path();
  fs::path installed = exeDir / ".." / "share" / "kelvoran" / "drive-c";
  if (isDirectory(installed)) return installed.lexically_normal();
  return exeDir / "share" / "kelvoran" / "drive-c";
}

}  // namespace kelvoran
