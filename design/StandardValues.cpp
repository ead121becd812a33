// The search of a value file for the standard values nearest the targets,
// and the reading of all its values, each stopping on a damaged file.
#include "design/StandardValues.h"

#include <cmath>
#include <utility>

#include "model/FatalError.h"
#include "screen/NumberFormat.h"

namespace kelvoran {

namespace {

// Where each failure of the value search is raised; shown after " at address ".
constexpr const char* openFailedAt = "0003:0012";
constexpr const char* readFailedAt = "0003:0020";
constexpr const char* pastEndAt = "0003:0028";
constexpr const char* noLowerNeighbourAt = "0003:0034";
constexpr const char* badValueAt = "0003:0042";
constexpr const char* outOfOrderAt = "0003:0050";
constexpr const char* partialRecordAt = "0003:0058";
constexpr const char* negativeValueAt = "0003:0066";

// A resistance the search gave: below 0 ohms it can only come from a
// damaged file (an ascending file that starts below zero), and a design from
// it would show nonsense. 0 ohms stays, as a target of 0 asks for it.
float resistance(float value) {
  if (value < 0) throw FatalError{"Negative value in standard value file", negativeValueAt};
  return value;
}

// Record n of the file as the nearest single. A record beyond the end (an
// empty file included), one that cannot be read, and one that holds no
// resistance a single can carry (NaN, an infinity, beyond 3.4E+38) stop the
// program: a design from such a file would show nonsense as a result.
float readValue(RecordFile& file, long n) {
  if (n < 1 || n > file.recordCount()) throw FatalError{"Input past end of file", pastEndAt};
  std::optional<double> value = file.readRecord(n);
  if (!value) throw FatalError{"Device I/O error", readFailedAt};
  float single = toSingle(*value);
  if (!std::isfinite(single)) throw FatalError{"Bad value in standard value file", badValueAt};
  return single;
}

// How many records are read between two looks at the keyboard.
constexpr long pacedReads = 4096;

}  // namespace

std::optional<double> PacedRecords::readRecord(long n) {
  if (++reads_ % pacedReads == 0) keyboard_.checkEnding();
  return file_.readRecord(n);
}

std::unique_ptr<RecordFile> openValueFile(Drive& drive, std::string_view path) {
  OpenedRecords opened = drive.openRecords(path);
  if (!opened.file) {
    throw FatalError{opened.error.empty() ? "File not found" : opened.error, openFailedAt};
  }
  // A value file is whole records; a size that is not a multiple of 8 means
  // the file is damaged.
  if (opened.file->hasPartialRecord()) throw FatalError{"Bad record length", partialRecordAt};
  return std::move(opened.file);
}

std::vector<float> readValueFile(Drive& drive, std::string_view path) {
  const std::unique_ptr<RecordFile> file = openValueFile(drive, path);
  std::vector<float> values = readStandardValues(*file);
  if (values.empty()) throw FatalError{"Input past end of file", pastEndAt};
  return values;
}

void fitStandardValues(Session& session, std::string_view path) {
  DesignRecord& record = session.record;
  if (record.menuFlag == "TRUE") return;
  session.keyboard.checkEnding();
  // The open and the reads may take a while on a slow disk: what the screens
  // show now (the computing notice) is seen meanwhile.
  session.keyboard.present();
  const std::unique_ptr<RecordFile> file = openValueFile(session.drive, path);
  session.keyboard.checkEnding();
  PacedRecords paced(*file, session.keyboard);
  record.r1 = resistance(nearestStandardValue(paced, record.r1Target));
  record.r2 = resistance(nearestStandardValue(paced, record.r2Target));
  session.valuesRead = file->copyRead();
}  // the file closes here, and on every stop above

std::vector<float> readStandardValues(RecordFile& file) {
  std::vector<float> values;
  const long count = file.recordCount();
  for (long n = 1; n <= count; ++n) {
    values.push_back(readValue(file, n));
    if (n > 1 && values[values.size() - 1] < values[values.size() - 2]) {
      throw FatalError{"Standard values out of order", outOfOrderAt};
    }
  }
  return values;
}

float nearestStandardValue(RecordFile& file, float target) {
  // Scan from record 1 for the first value above the target. The last record
  // ends the scan too, so no file can make it run past its end.
  const long count = file.recordCount();
  float upper = 0;
  float value = 0;
  long last = 0;
  long n = 1;
  do {
    float previous = value;
    value = readValue(file, n);
    // The neighbours are only right in an ascending file.
    if (n > 1 && value < previous) throw FatalError{"Standard values out of order", outOfOrderAt};
    if (value > target) upper = value;
    last = n;
    ++n;
  } while (!(upper > target) && n <= count);

  // No value above the target: the file's last value is the nearest it has.
  if (!(upper > target)) return value;

  if (last == 1) throw FatalError{"Bad record number", noLowerNeighbourAt};
  float lower = readValue(file, last - 1);
  float dU = static_cast<float>(static_cast<double>(upper) - target);
  float dL = static_cast<float>(static_cast<double>(target) - lower);
  return dU < dL ? upper : lower;
}

}  // namespace kelvoran
