#include "platform/drive/DriveFolder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

namespace kelvoran {

namespace fs = std::filesystem;

namespace {

constexpr long recordSize = 8;

// A value file opened read-only; closed when destroyed.
class HostRecordFile : public RecordFile {
 public:
  HostRecordFile(std::ifstream stream, long count, bool partial)
      : stream_(std::move(stream)), count_(count), partial_(partial) {}

  long recordCount() const override { return count_; }
  bool hasPartialRecord() const override { return partial_; }

  std::optional<double> readRecord(long n) override {
    if (n < 1 || n > count_) return std::nullopt;
    std::array<unsigned char, recordSize> bytes{};
    stream_.clear();
    stream_.seekg(static_cast<std::streamoff>(n - 1) * recordSize);
    if (!stream_.read(reinterpret_cast<char*>(bytes.data()), recordSize)) return std::nullopt;
    std::uint64_t bits = 0;
    for (int i = recordSize - 1; i >= 0; --i) bits = (bits << 8) | bytes[i];
    return std::bit_cast<double>(bits);
  }

 private:
  std::ifstream stream_;
  long count_;
  bool partial_;
};

// DOS names are case-blind: A to Z match a to z, nothing else changes.
bool sameDosName(std::string_view a, std::string_view b) {
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return upper(x) == upper(y); });
}

// The entry of `folder` that `name` stands for: the exact name when it
// exists, else the first (in name order) that matches case-blind; nothing
// when no entry matches.
std::optional<fs::path> findEntry(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  fs::path exact = folder / name;
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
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
  if (!onDriveC || driveC.empty() || !isDirectory(driveC)) return failed("Path not found");

  std::vector<std::string> parts = splitComponents(dosPath.substr(3));
  const std::string fileName = parts.back();
  parts.pop_back();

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
    std::optional<fs::path> next = findEntry(folders.back(), part);
    if (!next || !isDirectory(*next)) return failed("Path not found");
    folders.push_back(*next);
  }

  if (fileName.empty() || fileName == "." || fileName == "..") {
    return failed("Path/File access error");
  }
  if (fileName.find('\0') != std::string::npos) return failed("Bad file name");
  std::optional<fs::path> file = findEntry(folders.back(), fileName);
  if (!file) return failed("File not found");

  // Only a regular file is a value file: a folder, a device or a pipe is not
  // (opening a pipe would wait for a writer).
  std::error_code ec;
  fs::file_status status = fs::status(*file, ec);
  if (ec && !fs::exists(status)) return failed("File not found");
  if (!fs::is_regular_file(status)) return failed("Path/File access error");
  std::uintmax_t size = fs::file_size(*file, ec);
  std::ifstream stream(*file, std::ios::binary | std::ios::in);
  if (ec || !stream) return failed("Path/File access error");
  return {std::make_unique<HostRecordFile>(std::move(stream), static_cast<long>(size / recordSize),
                                           size % recordSize != 0),
          {}};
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
