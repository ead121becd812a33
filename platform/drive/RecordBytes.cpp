// A value file's bytes held in memory, read by records.
#include "platform/drive/RecordBytes.h"

#include <cstdint>

#include "ports/StandardLibrary.h"

namespace kelvoran {

namespace {

constexpr long recordSize = 8;

}  // namespace

long RecordBytes::recordCount() const {
  return static_cast<long>(bytes_.size()) / recordSize;
}

bool RecordBytes::hasPartialRecord() const {
  return bytes_.size() % recordSize != 0;
}

std::optional<double> RecordBytes::readRecord(long n) {
  if (n < 1 || n > recordCount() || !readable_) return std::nullopt;
  const unsigned char* record = bytes_.data() + (n - 1) * recordSize;
  std::uint64_t bits = 0;
  for (int i = recordSize - 1; i >= 0; --i) bits = (bits << 8) | record[i];
  return bitCast<double>(bits);
}

std::unique_ptr<RecordFile> RecordBytes::copyRead() const {
  return std::make_unique<RecordBytes>(bytes_, readable_);
}

}  // namespace kelvoran
