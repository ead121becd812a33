// The op-amp's dynamics in the reports.
#include "batch/DynamicsReport.h"

#include <algorithm>

#include "batch/JsonFigure.h"
#include "design/ReadableFigure.h"
#include "screen/Cp437.h"

namespace kelvoran {

namespace {

// One figure of the dynamics (UTF-8), with "(given)" where the command line
// gave it.
std::string dynamicsFigure(const std::vector<std::string>& given, const char* label,
                           const char* name, const std::string& value) {
  const bool wasGiven = std::find(given.begin(), given.end(), name) != given.end();
  return std::string(label) + " " + value + (wasGiven ? " (given)" : "");
}

}  // namespace

std::string dynamicsText(const std::string& part, const std::string& dynamicsCase,
                         const OpAmpDynamics& d, const std::vector<std::string>& given) {
  const std::string slew = cp437ToUtf8(slewRateFigure(d.slewRate));
  std::string text = "\n" + part + ", " + dynamicsCase + ":\n";
  text += " " + dynamicsFigure(given, "Gain", "openLoopGain", readableFigureUtf8(d.openLoopGain));
  text += ", " + dynamicsFigure(given, "gain-bandwidth", "gainBandwidth",
                                readableFigureUtf8(d.gainBandwidth, "Hz"));
  text += ",\n " + dynamicsFigure(given, "slew rate", "slewRate", slew);
  text += ", " + dynamicsFigure(given, "output resistance", "outputResistance",
                                readableFigureUtf8(d.outputResistance, ohm));
  text += ",\n " + dynamicsFigure(given, "input offset", "inputOffset",
                                  readableFigureUtf8(d.inputOffset, "V"));
  text += ", input bias " + readableFigureUtf8(d.inputBias, "A") + "\n";
  return text;
}

nlohmann::ordered_json dynamicsJson(const OpAmpDynamics& d) {
  return {{"openLoopGain", jsonFigure(d.openLoopGain)},
          {"gainBandwidth", jsonFigure(d.gainBandwidth)},
          {"slewRate", jsonFigure(d.slewRate)},
          {"outputResistance", jsonFigure(d.outputResistance)},
          {"inputOffset", jsonFigure(d.inputOffset)},
          {"inputBias", jsonFigure(d.inputBias)}};
}

}  // namespace kelvoran
