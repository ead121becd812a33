#include "platform/drive/DriveFolder.h"

namespace kelvoran {

DriveFolder::DriveFolder(std::filesystem::path driveC) : driveC_(std::move(driveC)) {}

OpenedRecords DriveFolder::openRecords(std::string_view) { return {nullptr, "Path not found"}; }

std::filesystem::path driveCFolder() { return {}; }

}  // namespace kelvoran
