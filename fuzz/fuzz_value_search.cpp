// The standard-value search over any file contents and any target: it ends,
// reads only records that exist, and either gives a value or stops with a
// fatal error.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "design/StandardValues.h"
#include "model/FatalError.h"

using namespace kelvoran;

namespace {

class MemoryRecords : public RecordFile {
 public:
  explicit MemoryRecords(std::vector<double> values) : values_(std::move(values)) {}
  long recordCount() const override { return static_cast<long>(values_.size()); }
  std::optional<double> readRecord(long n) override {
    if (n < 1 || n > recordCount()) std::abort();         // the search must never ask for these
    if (++reads_ > 4 * values_.size() + 8) std::abort();  // nor loop
    return values_[n - 1];
  }

 private:
  std::vector<double> values_;
  std::size_t reads_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  float target;
  std::memcpy(&target, data, 4);
  std::vector<double> values((size - 4) / 8);
  if (!values.empty()) std::memcpy(values.data(), data + 4, values.size() * 8);
  MemoryRecords file(values);
  try {
    float found = nearestStandardValue(file, target);
    (void)found;
  } catch (const FatalError&) {
  }
  return 0;
}
