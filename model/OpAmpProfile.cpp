// The two op-amps' rows, and the choice of one by frequency.
#include "model/OpAmpProfile.h"

#include "screen/NumberFormat.h"

namespace kelvoran {

// The dynamics are the typical figures of each part's public data sheet
// (Signetics/Philips NE531 high slew rate op-amp; PMI/Analog Devices OP-42
// fast precision JFET op-amp), as the data sheets' tables give them. Neither
// data sheet gives an output resistance into the trigger's divider: the swing
// tables give the swing delivered into a load, so the model's own is small.
const std::array<OpAmpProfile, 2> OpAmpProfiles{{
    {
        .ic1 = "NE531N",
        .freqMax = 2000000.0f,
        .vccMax = 22.0f,
        .inputLimit = 21.0f,
        .vinThreshold = 4.0f,
        .vccMinAboveVin = 1.0,
        .vccMinBelowThreshold = 5.0f,
        .swingTable = Ne531nSwingTable,
        .swingHeadroom = 1.0,
        .supplyLabel = "Vcc/ee",
        .dynamics =
            {
                .openLoopGain = 60000,   // large-signal voltage gain, typical
                .gainBandwidth = 1e6,    // unity-gain bandwidth, unity-gain compensation
                .slewRate = 35e6,        // 35 V/us, typical
                .outputResistance = 10,  // see above: small beside the divider
                .inputOffset = 2e-3,     // input offset voltage, typical
                .inputBias = 400e-9,     // input bias current, typical (bipolar inputs)
            },
        .dynamicsCase = "compensated for unity gain, as its data sheet's typical figures are",
    },
    {
        .ic1 = "OP-42FZ",
        .freqMax = 112000000.0f,
        .vccMax = 20.0f,
        .inputLimit = 17.5f,
        .vinThreshold = 0.5f,
        .vccMinAboveVin = 2.5,
        .vccMinBelowThreshold = 3.0f,
        .swingTable = Op42fzSwingTable,
        .swingHeadroom = 2.5,
        .supplyLabel = "Vdd/ss",
        .dynamics =
            {
                .openLoopGain = 100000,  // open-loop voltage gain, of the order of 1e5
                .gainBandwidth = 10e6,   // gain-bandwidth product, typical
                .slewRate = 58e6,        // 58 V/us, typical
                .outputResistance = 10,  // see above: small beside the divider
                .inputOffset = 0.5e-3,   // input offset voltage, typical (below 1 mV)
                .inputBias = 50e-12,     // input bias current, typical (JFET inputs)
            },
        .dynamicsCase = "internally compensated, as its data sheet's typical figures are",
    },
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

std::string_view dynamicsCaseOf(std::string_view ic1) {
  const OpAmpProfile* opAmp = findOpAmp(ic1);
  return opAmp ? opAmp->dynamicsCase : "as given";
}

float supplyMinimum(const OpAmpProfile& opAmp, float vin) {
  float vccMin = vin >= opAmp.vinThreshold
                     ? toSingle(static_cast<double>(vin) + opAmp.vccMinAboveVin)
                     : opAmp.vccMinBelowThreshold;
  if (vccMin >= opAmp.inputLimit) vccMin = opAmp.vccMax;
  return vccMin;
}

}  // namespace kelvoran
