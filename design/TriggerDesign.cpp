#include "design/TriggerDesign.h"

#include "design/StandardValues.h"
#include "design/ValueFiles.h"
#include "entry/OpAmpProfile.h"

namespace kelvoran {

namespace {

// The current both resistances are sized for: 40 uA, formed as the product of
// two single constants and kept as a single.
const float designCurrent = 4e-7f * 100.0f;

// Each formula runs in double from single operands and is stored as a single
// once, at its end.
float stored(double value) {
  return static_cast<float>(value);
}

// Shows the computation notice in the colours the form left in effect.
void showComputingNotice(TextScreen& text) {
  text.clearScreen();
  text.moveCursor(12, 32);
  text.printText("COMPUTING VALUES", true);
}

// Sets vout to twice vcc less the op-amp's headroom, no more than swingLimit.
// A record naming neither op-amp keeps its vout and skips the limit.
void computeSwing(DesignRecord& record) {
  const OpAmpProfile* opAmp = findOpAmp(record.ic1);
  if (!opAmp) return;
  record.vout = stored((static_cast<double>(record.vcc) - opAmp->swingHeadroom) * 2.0);
  if (record.vout > record.swingLimit) record.vout = record.swingLimit;
}

// The inverting divider carries the design current at saturation and trips
// at trig: R2 = trig / I, R1 = (vsat - trig) / I. A swing that cannot reach
// trig leaves R1 at 0, the highest trip point there is (the whole of vsat).
void sizeInverting(DesignRecord& record, float vsat) {
  const float current = designCurrent;
  record.r2Target = stored(static_cast<double>(record.trig) / current);
  float d = stored(static_cast<double>(vsat) - record.trig);
  if (d < 0) d = 0;
  record.r1Target = stored(static_cast<double>(d) / current);
}

// Both noninverting resistors carry the design current at the trip point:
// R1 = trig / I, R2 = vsat / I, so that vsat R1 / R2 is trig.
void sizeNoninverting(DesignRecord& record, float vsat) {
  const float current = designCurrent;
  record.r1Target = stored(static_cast<double>(record.trig) / current);
  record.r2Target = stored(static_cast<double>(vsat) / current);
}

// The steps both trigger types share: the swing first, as the resistors are
// sized for the swing the op-amp delivers.
void design(Session& session, void (*sizeResistors)(DesignRecord&, float)) {
  DesignRecord& record = session.record;
  if (record.menuFlag == "TRUE") return;
  showComputingNotice(session.text());
  computeSwing(record);
  const float vsat = stored(static_cast<double>(record.vout) / 2.0);
  sizeResistors(record, vsat);
  fitStandardValues(session, valueFileFor(record.tolerance));
}

}  // namespace

void designInverting(Session& session) {
  design(session, sizeInverting);
}

void designNoninverting(Session& session) {
  design(session, sizeNoninverting);
}

std::string valueFileFor(float tolerance) {
  return std::string(valueFileOf(tolerance).path);
}

}  // namespace kelvoran
