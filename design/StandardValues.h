// The nearest standard values: a value file read record by record for the
// resistor nearest each target.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "model/Session.h"

namespace kelvoran {

// A value file read for a search: every few thousand records it asks the
// keyboard whether the program was asked to end (checkEnding), so that a
// large file ends the program at once on Ctrl+C or a signal.
class PacedRecords : public RecordFile {
 public:
  PacedRecords(RecordFile& file, Keyboard& keyboard) : file_(file), keyboard_(keyboard) {}
  long recordCount() const override { return file_.recordCount(); }
  std::optional<double> readRecord(long n) override;
  bool hasPartialRecord() const override { return file_.hasPartialRecord(); }
  std::unique_ptr<RecordFile> copyRead() const override { return file_.copyRead(); }

 private:
  RecordFile& file_;
  Keyboard& keyboard_;
  long reads_ = 0;
};

// Opens the value file at path on the drive. Stops the program when it
// cannot be opened, and when it is not whole records (a damaged file).
std::unique_ptr<RecordFile> openValueFile(Drive& drive, std::string_view path);

// Every value of the value file at path, opened as openValueFile opens it
// and read as readStandardValues reads it; an empty file stops the program
// as a search past its end does.
std::vector<float> readValueFile(Drive& drive, std::string_view path);

// Opens the standard value file, sets r1 nearest r1Target and r2 nearest
// r2Target, and closes it. Nothing when menuFlag is "TRUE".
void fitStandardValues(Session& session, std::string_view path);

// Every value of the file in order, as singles; stops as the search does on
// a record that cannot be read or holds no value, and on a value below the
// one before it.
std::vector<float> readStandardValues(RecordFile& file);

// The listed value nearest the target; a tie goes to the lower neighbour.
float nearestStandardValue(RecordFile& file, float target);

}  // namespace kelvoran
