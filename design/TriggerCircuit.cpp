// The inverting and the noninverting trigger's circuits: their resistor
// equations, trip points and divider currents.
#include "design/TriggerCircuit.h"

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

std::optional<double> invertingTripPoint(double vsat, double r1, double r2) {
  if (r1 + r2 == 0) return std::nullopt;
  return vsat * r2 / (r1 + r2);
}

std::optional<double> noninvertingTripPoint(double vsat, double r1, double r2) {
  if (r2 == 0) return std::nullopt;
  return vsat * r1 / r2;
}

// At saturation, across both resistors.
double invertingCurrent(double vsat, double, double r1, double r2) {
  return r1 + r2 != 0 ? vsat / (r1 + r2) : 0;
}

// At the trip point, through R1.
double noninvertingCurrent(double, double trig, double r1, double) {
  return r1 != 0 ? trig / r1 : 0;
}

}  // namespace

const TriggerCircuit invertingCircuit{
    .sizeResistors = sizeInverting,
    .tripPoint = invertingTripPoint,
    .dividerCurrent = invertingCurrent,
    .divisor = "R1 + R2",
    .tripsWithinSwing = true,
    .inverts = true,
};

const TriggerCircuit noninvertingCircuit{
    .sizeResistors = sizeNoninverting,
    .tripPoint = noninvertingTripPoint,
    .dividerCurrent = noninvertingCurrent,
    .divisor = "R2",
    .tripsWithinSwing = false,
    .inverts = false,
};

}  // namespace kelvoran
