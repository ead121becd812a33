// The standard values for a trigger with a reference: each target snapped
// to its nearest value, and where those miss a threshold by more than the
// tolerance, the best set of the value file.
#pragma once

#include <vector>

#include "design/ThresholdCircuit.h"

namespace kelvoran {

// What the values are chosen for.
struct ThresholdProblem {
  Wiring wiring;
  Supplies supplies;
  OutputLevels levels;
  Thresholds asked;
  double tolerance = 0;  // the value file's, as a fraction
};

// The scale a threshold's error is held against: the threshold itself, or
// a tenth of the hysteresis between the two where that is larger (a
// threshold at 0 V has no per cent). For thresholds +-vth it is vth.
double thresholdScale(const Thresholds& thresholds, double threshold);

// How far a set switches from what was asked: the larger of the two
// thresholds' errors, each as a fraction of its scale (as withinTolerance
// holds it).
double thresholdMiss(const ThresholdProblem& problem, const ResistorSet& set);

// Whether each threshold lies within the tolerance of what was asked: of
// the threshold itself, or of a tenth of the hysteresis where that is
// larger (a threshold at 0 V has no per cent); a miss of the tolerance
// itself, within a billionth of the scale, is within it.
bool withinTolerance(const ThresholdProblem& problem, const ResistorSet& set);

// The value nearest a target in ascending values; a tie goes to the lower.
double nearestValue(const std::vector<double>& values, double target);

// Each target at its nearest value.
ResistorSet nearestSet(const std::vector<double>& values, const ResistorSet& targets);

// Of the sets whose currents (currentsOf) lie within 20 to 80 uA, the one
// nearest the asked thresholds; of two as near, the one whose currents lie
// nearer 40 uA in sum. For each R1 and R2 the reference's resistors come
// from a bisection, not from every value. None when no set draws a current
// in the band.
std::optional<ResistorSet> bestSet(const ThresholdProblem& problem,
                                   const std::vector<double>& values);

}  // namespace kelvoran

namespace kelvoran {

// The values a design takes: the nearest set, unless it misses the
// tolerance and a best set exists, which then stands.
struct ChosenSet {
  ResistorSet nearest;
  ResistorSet chosen;
  bool bestUsed = false;
  bool nearestMissed = false;
};
ChosenSet chooseSet(const ThresholdProblem& problem, const ResistorSet& targets,
                    const std::vector<double>& values);

}  // namespace kelvoran
