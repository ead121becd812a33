// The drives and the files of records the core reads its value files from.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kelvoran {

// A file read by fixed-length records of 8 bytes, numbered from 1.
class RecordFile {
 public:
  virtual ~RecordFile() = default;

  // The number of whole records in the file.
  virtual long recordCount() const = 0;

  // Record n (1..recordCount()) as the little-endian double at byte (n - 1) * 8;
  // nothing when n is out of range or the read fails.
  virtual std::optional<double> readRecord(long n) = 0;

  // True when the file ends in a partial record (its size is not a multiple of 8).
  virtual bool hasPartialRecord() const { return false; }

  // The records as they were read, holding no open file; null where the file
  // keeps no copy of them.
  virtual std::unique_ptr<RecordFile> copyRead() const { return nullptr; }
};

// The result of opening a file: the file, or the reason it could not be opened
// ("Path not found", "File not found", ...).
struct OpenedRecords {
  std::unique_ptr<RecordFile> file;
  std::string error;
};

// The drives that absolute paths such as "C:\KELVORAN\5RESARY.DAT" name.
class Drive {
 public:
  virtual ~Drive() = default;

  // Opens an existing file for reading by record. Never creates or writes one.
  virtual OpenedRecords openRecords(std::string_view dosPath) = 0;
};

}  // namespace kelvoran
