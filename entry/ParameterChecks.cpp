// The parameter form's checks, one function per parameter, shared by the form
// and the batch command.
#include "entry/ParameterChecks.h"

#include "screen/NumberFormat.h"

namespace kelvoran {

namespace {

constexpr std::string_view tryAgain = " Press <ENTER> to try again.";
constexpr std::string_view tryAgian = " Press <ENTER> to try agian.";

std::optional<CheckFailure> fails(std::string message, std::string_view waitLine) {
  return CheckFailure{std::move(message), waitLine};
}

}  // namespace

std::optional<CheckFailure> checkFrequency(float freq) {
  if (freq < 0) return fails(" Frequency must be positive.                     ", tryAgain);
  if (freq == 0) return fails(" Frequeny must be greater then zero.              ", tryAgain);
  // The design range ends where the last op-amp's range ends.
  if (freq > OpAmpProfiles.back().freqMax) {
    return fails(" Frequency is out of design range.                ", tryAgain);
  }
  return std::nullopt;
}

std::optional<CheckFailure> checkInputSignal(float vin, const OpAmpProfile& opAmp) {
  const float vinMax = 2 * opAmp.inputLimit;
  if (vin < 0) return fails(" The input signal must be a positive value.          ", tryAgian);
  if (vin == 0) return fails(" The input signal can not be 0.                      ", tryAgain);
  if (vin > vinMax) {
    return fails(" Can not be greater then" + formatNumber(vinMax) + "volts pk-pk.            ",
                 tryAgain);
  }
  return std::nullopt;
}

std::optional<CheckFailure> checkSupply(float vcc, const OpAmpProfile& opAmp, float vccMin) {
  if (vcc < 0) return fails(" You must enter a positive value.                  ", tryAgain);
  if (vcc < vccMin) {
    return fails(" Supply voltage can not be less then" + formatNumber(vccMin) + "Vdc.  ",
                 tryAgain);
  }
  if (vcc > opAmp.vccMax) {
    return fails(" Supply voltage can not be more then" + formatNumber(opAmp.vccMax) + "Vdc.  ",
                 tryAgain);
  }
  return std::nullopt;
}

std::optional<CheckFailure> checkTriggerPoint(float trig, float vin) {
  const float trigMax = vin / 2;
  if (trig < 0) return fails(" Trigger point must be a positive value.           ", tryAgian);
  if (trig == 0) return fails(" The trigger point can't be 0.                     ", tryAgian);
  if (trig > trigMax) {
    CheckFailure failure{" The trigger point can't be more then" + formatNumber(trigMax) + "volts.",
                         tryAgian, true};
    return failure;
  }
  return std::nullopt;
}

}  // namespace kelvoran
