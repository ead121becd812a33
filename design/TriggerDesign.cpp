// One design from the filled form: the computing notice, the output swing,
// the resistor targets and their nearest standard values.
#include "design/TriggerDesign.h"

#include "design/StandardValues.h"
#include "design/ValueFiles.h"
#include "model/OpAmpProfile.h"
#include "screen/NumberFormat.h"

namespace kelvoran {

namespace {

// Shows the computation notice in the colours the form left in effect.
void showComputingNotice(TextScreen& text) {
  text.clearScreen();
  text.moveCursor(12, 32);
  text.printText("COMPUTING VALUES", true);
}

// Sets vout to twice vcc less the op-amp's headroom, no more than swingLimit.
// A record naming neither op-amp keeps its vout and skips the limit. Like
// every formula of the design, it runs in double from single operands and is
// stored as a single once, at its end.
void computeSwing(DesignRecord& record) {
  const OpAmpProfile* opAmp = findOpAmp(record.ic1);
  if (!opAmp) return;
  record.vout = toSingle((static_cast<double>(record.vcc) - opAmp->swingHeadroom) * 2.0);
  if (record.vout > record.swingLimit) record.vout = record.swingLimit;
}

}  // namespace

// The swing first: the resistors are sized for the swing the op-amp delivers.
void designTrigger(Session& session, const TriggerCircuit& circuit) {
  DesignRecord& record = session.record;
  if (record.menuFlag == "TRUE") return;
  showComputingNotice(session.text());
  computeSwing(record);
  const float vsat = toSingle(static_cast<double>(record.vout) / 2.0);
  circuit.sizeResistors(record, vsat);
  fitStandardValues(session, valueFileFor(record.tolerance));
}

}  // namespace kelvoran
