// The inverting and the noninverting trigger's circuits: their resistor
// equations, trip points, divider currents and wiring.
#include "design/TriggerCircuit.h"

#include "design/ThresholdCircuit.h"
#include "screen/NumberFormat.h"

namespace kelvoran {

namespace {

// The current both resistances are sized for: 40 uA, formed as the product of
// two single constants and kept as a single.
const float designCurrent = 4e-7f * 100.0f;

// Each resistance runs in double from single operands and is stored as a
// single once, at its end.

// The inverting divider carries the design current at saturation and trips
// at trig: R2 = trig / I, R1 = (vsat - trig) / I. A swing that cannot reach
// trig leaves R1 at 0, the highest trip point there is (the whole of vsat).
void sizeInverting(DesignRecord& record, float vsat) {
  const float current = designCurrent;
  record.r2Target = toSingle(static_cast<double>(record.trig) / current);
  float d = toSingle(static_cast<double>(vsat) - record.trig);
  if (d < 0) d = 0;
  record.r1Target = toSingle(static_cast<double>(d) / current);
}

// Both noninverting resistors carry the design current at the trip point:
// R1 = trig / I, R2 = vsat / I, so that vsat R1 / R2 is trig.
void sizeNoninverting(DesignRecord& record, float vsat) {
  const float current = designCurrent;
  record.r1Target = toSingle(static_cast<double>(record.trig) / current);
  record.r2Target = toSingle(static_cast<double>(vsat) / current);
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

// Each circuit's nodes are those of the same circuit with a reference
// (ThresholdCircuit.h), without the reference's resistors.
OpAmpNodes invertingNodes(double stage, double vin, double r1, double r2, double rout) {
  return nodesOf(Wiring{true, false}, Supplies{}, ResistorSet{r1, r2, {}, {}}, rout, stage, vin);
}

OpAmpNodes noninvertingNodes(double stage, double vin, double r1, double r2, double rout) {
  return nodesOf(Wiring{false, false}, Supplies{}, ResistorSet{r1, r2, {}, {}}, rout, stage, vin);
}

// The inverting trigger compares the input itself with the divider.
double invertingOffsetShift(double vos, double, double) {
  return vos;
}

// The noninverting one sees the input through R1 and R2: (R1 + R2) / R2 times.
double noninvertingOffsetShift(double vos, double r1, double r2) {
  return r2 != 0 ? vos * (r1 + r2) / r2 : 0;
}

}  // namespace

bool swingReachesTrig(const TriggerCircuit& circuit, double vsat, double trig) {
  return circuit.sizedZeroBelowTrig.empty() || vsat > trig;
}

const TriggerCircuit invertingCircuit{
    .sizeResistors = sizeInverting,
    .tripPoint = invertingTripPoint,
    .dividerCurrent = invertingCurrent,
    .divisor = "R1 + R2",
    .sizedZeroBelowTrig = "R1",
    .inverts = true,
    .nodes = invertingNodes,
    .offsetShift = invertingOffsetShift,
    .r1Place = {CircuitNode::output, CircuitNode::plusInput},
    .r2Place = {CircuitNode::plusInput, CircuitNode::ground},
    .minusInput = CircuitNode::input,
    .wiringNote =
        "R1 from the output to the + input (pin 3), R2 from there to ground; the\n"
        "input drives the - input (pin 2).",
};

const TriggerCircuit noninvertingCircuit{
    .sizeResistors = sizeNoninverting,
    .tripPoint = noninvertingTripPoint,
    .dividerCurrent = noninvertingCurrent,
    .divisor = "R2",
    .sizedZeroBelowTrig = {},
    .inverts = false,
    .nodes = noninvertingNodes,
    .offsetShift = noninvertingOffsetShift,
    .r1Place = {CircuitNode::input, CircuitNode::plusInput},
    .r2Place = {CircuitNode::output, CircuitNode::plusInput},
    .minusInput = CircuitNode::ground,
    .wiringNote =
        "R1 from the input to the + input (pin 3), R2 from the output back to it;\n"
        "the - input (pin 2) is grounded.",
};

}  // namespace kelvoran
