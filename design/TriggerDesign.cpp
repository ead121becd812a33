#include "design/TriggerDesign.h"

#include "design/StandardValues.h"
#include "entry/OpAmpProfile.h"

namespace kelvoran {

namespace {

// The current both resistances are sized for: 40 uA, formed as the product of
// two single constants and kept as a single.
const float designCurrent = 4e-7f * 100.0f;

// Volts taken from vcc in the second resistor equation, whichever op-amp.
constexpr double resistorHeadroom = 1.0;

// Each formula runs in double from single operands and is stored as a single
// once, at its end.
float stored(double value) {
  return static_cast<float>(value);
}

struct Targets {
  float fromTrigger;  // trig / I
  float fromRail;     // ((vcc - 1) - trig) / I
};

// Shows the computation notice in the colours the form left in effect.
void showComputingNotice(TextScreen& text) {
  text.clearScreen();
  text.moveCursor(12, 32);
  text.printText("COMPUTING VALUES", true);
}

// The two resistor targets for the record's trig and vcc.
Targets computeTargets(const DesignRecord& record) {
  const float current = designCurrent;
  float a = stored(static_cast<double>(record.trig) / current);
  float d = stored((static_cast<double>(record.vcc) - resistorHeadroom) - record.trig);
  float b = stored(static_cast<double>(d) / current);
  return {a, b};
}

// Sets vout to twice vcc less the op-amp's headroom, no more than swingLimit.
// A record naming neither op-amp keeps its vout and skips the limit.
void computeSwing(DesignRecord& record) {
  const OpAmpProfile* opAmp = findOpAmp(record.ic1);
  if (!opAmp) return;
  record.vout = stored((static_cast<double>(record.vcc) - opAmp->swingHeadroom) * 2.0);
  if (record.vout > record.swingLimit) record.vout = record.swingLimit;
}

// The steps both trigger types share, with the receiver of each target given.
void design(Session& session, float DesignRecord::*triggerTarget, float DesignRecord::*railTarget) {
  DesignRecord& record = session.record;
  if (record.menuFlag == "TRUE") return;
  showComputingNotice(session.text());
  Targets targets = computeTargets(record);
  record.*triggerTarget = targets.fromTrigger;
  record.*railTarget = targets.fromRail;
  computeSwing(record);
  fitStandardValues(session, valueFileFor(record.tolerance));
}

}  // namespace

void designInverting(Session& session) {
  design(session, &DesignRecord::r2Target, &DesignRecord::r1Target);
}

void designNoninverting(Session& session) {
  design(session, &DesignRecord::r1Target, &DesignRecord::r2Target);
}

std::string valueFileFor(float tolerance) {
  if (tolerance == 1) return "C:\\KELVORAN\\1RESARY.DAT";
  if (tolerance == 5) return "C:\\KELVORAN\\5RESARY.DAT";
  if (tolerance == 10) return "C:\\KELVORAN\\10RESARY.DAT";
  return "C:\\KELVORAN\\1RESARY.DAT";
}

}  // namespace kelvoran
