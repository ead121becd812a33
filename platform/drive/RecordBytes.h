// A value file's bytes held in memory, read by records.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "ports/Drive.h"

namespace kelvoran {

// A file of 8-byte records already read whole. `readable` false stands for
// a read that failed: every record then fails to read.
class RecordBytes : public RecordFile {
 public:
  RecordBytes(std::vector<unsigned char> bytes, bool readable)
      : bytes_(std::move(bytes)), readable_(readable) {}

  long recordCount() const override;
  bool hasPartialRecord() const override;
  std::optional<double> readRecord(long n) override;
  std::unique_ptr<RecordFile> copyRead() const override;

 private:
  std::vector<unsigned char> bytes_;
  bool readable_;
};

}  // namespace kelvoran
