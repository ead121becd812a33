// The design check's part that reads: the value file's last value and the
// nearest standard pair, found by the design's own search.
#include "design/DesignCheckSearch.h"

#include <utility>

#include "design/StandardValues.h"
#include "design/TriggerDesign.h"
#include "screen/NumberFormat.h"
#include "screen/ProgramEnd.h"

namespace kelvoran {

CheckInput checkInputFrom(const DesignRecord& record) {
  CheckInput in;
  in.type = record.selection == 1 ? TriggerType::inverting : TriggerType::noninverting;
  in.r1 = record.r1;
  in.r2 = record.r2;
  in.r1Target = record.r1Target;
  in.r2Target = record.r2Target;
  in.vout = record.vout;
  in.vin = record.vin;
  in.trig = record.trig;
  in.tolerance = record.tolerance;
  return in;
}

DesignCheck checkRecordedDesign(Session& session) {
  CheckInput in = checkInputFrom(session.record);
  // The file the value search read in this pass, else the file opened anew.
  OpenedRecords opened{std::exchange(session.valuesRead, nullptr), {}};
  if (!opened.file) opened = session.drive.openRecords(valueFileFor(session.record.tolerance));
  if (opened.file && opened.file->recordCount() > 0) {
    std::optional<double> last = opened.file->readRecord(opened.file->recordCount());
    if (last) in.lastValue = toSingle(*last);
  }

  DesignCheck check = checkDesign(in);
  const PairTargets targets = pairTargets(in);
  if (!targets.reachable) {
    check.pair.outcome = StandardPair::Outcome::unreachable;
    check.pair.reason = targets.reason;
  } else if (!opened.file) {
    check.pair.reason = "The value file cannot be opened: " + opened.error + ".";
  } else {
    try {
      const float r1 = nearestStandardValue(*opened.file, toSingle(targets.r1));
      const float r2 = targets.keepR2 ? static_cast<float>(targets.r2)
                                      : nearestStandardValue(*opened.file, toSingle(targets.r2));
      check.pair = completePair(in, r1, r2);
    } catch (const FatalError& error) {
      check.pair.reason = "The value file gives no pair: " + error.message + ".";
    }
  }
  return check;
}

}  // namespace kelvoran
