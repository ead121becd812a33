// Drive C: on a host folder.
#pragma once

#include <filesystem>
#include <optional>

#include "ports/Drive.h"

namespace kelvoran {

// Drive C: as a host folder: "C:\KELVORAN\5RESARY.DAT" is the file
// KELVORAN/5RESARY.DAT inside it.
class DriveFolder : public Drive {
 public:
  // Drive C: where driveCFolder() finds it, looked up when a file is first
  // opened, so that nothing waits for it at start-up.
  DriveFolder() = default;
  explicit DriveFolder(std::filesystem::path driveC);
  OpenedRecords openRecords(std::string_view dosPath) override;
  const std::filesystem::path& folder() const;

 private:
  mutable std::optional<std::filesystem::path> driveC_;
};

// The host folder that stands for drive C:: KELVORAN_DRIVE_C when set, else
// the folder bundled with the program, found relative to the executable (in
// the build tree and once installed).
std::filesystem::path driveCFolder();

}  // namespace kelvoran
