// The bundled value files' values as the design check takes them, for the
// tests that search them.
#pragma once

#include <string>
#include <vector>

#include "design/StandardValues.h"
#include "platform/drive/DriveFolder.h"
#include "screen/NumberFormat.h"

namespace kelvoran::testing {

// The values of C:\KELVORAN\<file> in the bundled drive, each the shortest
// decimal of its single.
inline std::vector<double> bundledValues(const char* file) {
  DriveFolder drive(KELVORAN_BUNDLED_DRIVE_C);
  OpenedRecords opened = drive.openRecords(std::string("C:\\KELVORAN\\") + file);
  std::vector<double> values;
  for (float value : readStandardValues(*opened.file)) values.push_back(shortestDecimal(value));
  return values;
}

}  // namespace kelvoran::testing
