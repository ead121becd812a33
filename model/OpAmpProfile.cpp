#include "model/OpAmpProfile.h"

#include "screen/NumberFormat.h"

namespace kelvoran {

const std::array<OpAmpProfile, 2> OpAmpProfiles{{
    {"NE531N", 2000000.0f, 22.0f, 21.0f, 4.0f, 1.0, 5.0f, Ne531nSwingTable, 1.0, "Vcc/ee"},
    {"OP-42FZ", 112000000.0f, 20.0f, 17.5f, 0.5f, 2.5, 3.0f, Op42fzSwingTable, 2.5, "Vdd/ss"},
}};

const OpAmpProfile& chooseOpAmp(float freq) {
  for (const OpAmpProfile& opAmp : OpAmpProfiles) {
    if (freq <= opAmp.freqMax) return opAmp;
  }
  // The form only asks with a frequency inside the design range.
  return OpAmpProfiles.back();
}

const OpAmpProfile* findOpAmp(std::string_view ic1) {
  for (const OpAmpProfile& opAmp : OpAmpProfiles) {
    if (opAmp.ic1 == ic1) return &opAmp;
  }
  return nullptr;
}

float supplyMinimum(const OpAmpProfile& opAmp, float vin) {
  float vccMin = vin >= opAmp.vinThreshold
                     ? toSingle(static_cast<double>(vin) + opAmp.vccMinAboveVin)
                     : opAmp.vccMinBelowThreshold;
  if (vccMin >= opAmp.inputLimit) vccMin = opAmp.vccMax;
  return vccMin;
}

}  // namespace kelvoran
