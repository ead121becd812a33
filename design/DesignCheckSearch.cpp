// The design check's part that reads: the value file's last value and the
// best standard pair among all of its values, which the record takes where
// the nearest values miss.
#include "design/DesignCheckSearch.h"

#include <utility>
#include <vector>

#include "design/PairInUse.h"
#include "design/StandardValues.h"
#include "design/ValueFiles.h"
#include "model/FatalError.h"
#include "model/OpAmpProfile.h"
#include "screen/NumberFormat.h"

namespace kelvoran {

CheckInput checkInputFrom(const DesignRecord& record, const TriggerCircuit& circuit) {
  CheckInput in;
  in.circuit = &circuit;
  in.r1 = shortestDecimal(record.r1);
  in.r2 = shortestDecimal(record.r2);
  in.r1Target = shortestDecimal(record.r1Target);
  in.r2Target = shortestDecimal(record.r2Target);
  in.vout = shortestDecimal(record.vout);
  in.vin = shortestDecimal(record.vin);
  in.trig = shortestDecimal(record.trig);
  in.tolerance = record.tolerance;
  in.freq = shortestDecimal(record.freq);
  if (const OpAmpProfile* opAmp = findOpAmp(record.ic1)) {
    in.opAmp = opAmp->ic1;
    in.dynamics = opAmp->dynamics;
  }
  return in;
}

DesignCheck checkRecordedDesign(Session& session, CheckInput& in) {
  // The file the value search read in this pass, else the file opened anew.
  OpenedRecords opened{std::exchange(session.valuesRead, nullptr), {}};
  if (!opened.file) opened = session.drive.openRecords(valueFileFor(session.record.tolerance));
  std::vector<double> values;
  std::string failure;
  if (!opened.file) {
    failure = "The value file cannot be opened: " + opened.error + ".";
  } else {
    try {
      PacedRecords paced(*opened.file, session.keyboard);
      for (float value : readStandardValues(paced)) {
        values.push_back(shortestDecimal(value));
      }
      if (!values.empty()) in.lastValue = values.back();
    } catch (const FatalError& error) {
      failure = "The value file gives no pair: " + error.message + ".";
    }
  }

  DesignCheck check = checkDesign(in);
  if (!failure.empty()) {
    check.pair.reason = failure;
    return check;
  }
  check.pair = bestPair(in, values, [&] { session.keyboard.checkEnding(); });
  if (!bestPairReplaces(in, check)) return check;
  check = checkBestPairInstead(in, check);
  session.record.r1 = toSingle(in.r1);
  session.record.r2 = toSingle(in.r2);
  return check;
}

}  // namespace kelvoran
