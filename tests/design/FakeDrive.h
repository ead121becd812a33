// Drives and value files held in memory, for the design's tests.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ports/Drive.h"

namespace kelvoran {

// A value file held in memory. It records every record asked for and counts
// how many of its copies are still open.
class MemoryRecordFile : public RecordFile {
 public:
  MemoryRecordFile(std::vector<double> values, std::vector<long>& reads, int& openFiles,
                   bool failReads = false)
      : values_(std::move(values)), reads_(reads), openFiles_(openFiles), failReads_(failReads) {
    ++openFiles_;
  }
  ~MemoryRecordFile() override { --openFiles_; }

  long recordCount() const override { return static_cast<long>(values_.size()); }

  std::optional<double> readRecord(long n) override {
    reads_.push_back(n);
    if (failReads_ || n < 1 || n > recordCount()) return std::nullopt;
    return values_[static_cast<std::size_t>(n - 1)];
  }

 private:
  std::vector<double> values_;
  std::vector<long>& reads_;
  int& openFiles_;
  bool failReads_;
};

// A drive whose files are lists of values by DOS path; any other path fails
// to open with "Path not found". It records the paths opened.
class FakeDrive : public Drive {
 public:
  std::map<std::string, std::vector<double>> files;
  bool failReads = false;
  std::vector<std::string> opened;
  std::vector<long> reads;
  int openFiles = 0;

  OpenedRecords openRecords(std::string_view dosPath) override {
    opened.emplace_back(dosPath);
    auto it = files.find(std::string(dosPath));
    if (it == files.end()) return {nullptr, "Path not found"};
    return {std::make_unique<MemoryRecordFile>(it->second, reads, openFiles, failReads), {}};
  }
};

// A drive that passes every open on to another and records the paths.
class RecordingDrive : public Drive {
 public:
  explicit RecordingDrive(Drive& inner) : inner_(inner) {}
  std::vector<std::string> opened;

  OpenedRecords openRecords(std::string_view dosPath) override {
    opened.emplace_back(dosPath);
    return inner_.openRecords(dosPath);
  }

 private:
  Drive& inner_;
};

}  // namespace kelvoran
