// The design check of a recorded design: its input from the record, and the
// value file read for the last value and the best pair.
#pragma once

#include "design/DesignCheck.h"
#include "model/Session.h"

namespace kelvoran {

// The check's input from the record after the value search (r1 and r2 not
// yet rescaled), for the circuit designed: made once for each design and
// handed on. Each figure is the shortest decimal of its single, as the
// screens show it. The value file's last value is left unknown.
CheckInput checkInputFrom(const DesignRecord& record, const TriggerCircuit& circuit);

// Checks the record's design, `in` as checkInputFrom made it from the
// record, reading the value file that the design used for its last value
// (which `in` keeps) and for the best standard pair. Where the nearest
// values miss the trigger point (bestPairReplaces), r1 and r2 of `in` and of
// the record become the best pair and the check is that of the pair, saying
// so. Never stops the program over the file: a value file that fails here
// leaves the pair unsearched, with the reason. Ends as the keyboard's
// checkEnding does when the program is asked to end during the search.
DesignCheck checkRecordedDesign(Session& session, CheckInput& in);

}  // namespace kelvoran
