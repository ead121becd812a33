// What the design and its check know of one trigger circuit: which target
// each resistor takes, where the divider trips and what it draws, and which
// way its loop runs. The trigger types themselves, with their menu choice,
// titles and schematic, are present/TriggerKinds.h.
#pragma once

#include <optional>
#include <string_view>

#include "model/DesignRecord.h"

namespace kelvoran {

// The op-amp's differential input and the output, as the circuit puts them.
struct OpAmpNodes {
  double diff = 0;  // V, + input less - input
  double vout = 0;  // V
};

// A node of the circuit around the op-amp.
enum class CircuitNode {
  input,      // the input signal, behind its source's resistance where it has one
  output,     // the op-amp's output
  plusInput,  // the op-amp's + input
  ground,
};

// Where a resistor goes: between two nodes.
struct ResistorPlace {
  CircuitNode from, to;
};

struct TriggerCircuit {
  // Sets r1Target and r2Target for the record's trig and the saturation
  // vsat, each resistance sized for the design current.
  void (*sizeResistors)(DesignRecord& record, float vsat);
  // The upper trip point for the saturation and the two resistors; none
  // when the formula's divisor is 0.
  std::optional<double> (*tripPoint)(double vsat, double r1, double r2);
  // The current through the divider (0 when its divisor is 0).
  double (*dividerCurrent)(double vsat, double trig, double r1, double r2);
  // The divisor of tripPoint, as the check names it ("R1 + R2").
  std::string_view divisor;
  // The resistor sized 0 ohms where the swing is no higher than the trigger
  // point ("R1" of a divider that trips at most at vsat, as it does with R1
  // at 0): such a swing cannot reach it. Empty where every swing can.
  std::string_view sizedZeroBelowTrig;
  // The output is high while the input rises, low once it passes +vth
  // (the loop's direction).
  bool inverts;
  // The op-amp's stage and the circuit around it, for the switching
  // prediction: from the stage's voltage behind the output resistance rout
  // and the input vin, the op-amp's differential input (+ less -, without
  // its offset) and the output. The input's source resistance is part of r1
  // where the input drives R1.
  OpAmpNodes (*nodes)(double stage, double vin, double r1, double r2, double rout);
  // How far an input offset voltage vos moves each trip point on the input.
  double (*offsetShift)(double vos, double r1, double r2);
  // How it is wired: R1 and R2 between their nodes and the node on the
  // op-amp's - input, and the same in words (two comment lines' worth).
  ResistorPlace r1Place, r2Place;
  CircuitNode minusInput;
  std::string_view wiringNote;
};

// True when the input drives R1, so that a source resistance adds to it.
inline bool sourceInR1(const TriggerCircuit& circuit) {
  return circuit.r1Place.from == CircuitNode::input || circuit.r1Place.to == CircuitNode::input;
}

// True when a swing of +-vsat can reach the trigger point trig: always,
// unless the circuit sizes a resistor 0 for a swing no higher than trig.
bool swingReachesTrig(const TriggerCircuit& circuit, double vsat, double trig);

// R2 from the trigger point, R1 from the rest of the swing; trips at
// vsat R2 / (R1 + R2).
extern const TriggerCircuit invertingCircuit;

// R1 from the trigger point, R2 from the swing; trips at vsat R1 / R2.
extern const TriggerCircuit noninvertingCircuit;

}  // namespace kelvoran
