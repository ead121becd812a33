// Part files read and written with nlohmann-json, and the list of parts.
#include "batch/PartFile.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "batch/DynamicsReport.h"
#include "design/ReadableFigure.h"
#include "screen/Cp437.h"
#include "screen/NumberFormat.h"

namespace kelvoran {

namespace {

using Json = nlohmann::ordered_json;

// A field that is wrong: its dotted path and what it should be.
struct FieldError {
  std::string field, expected;
};

// Reads the members of an object, each once, and refuses members it was not
// asked for (a misspelt field would otherwise be left out unseen).
class Fields {
 public:
  Fields(const Json& object, std::string path) : object_(object), path_(std::move(path)) {
    if (!object_.is_object()) throw FieldError{shown(), "an object"};
  }

  double number(const char* name, bool positive, bool required = true, double absent = 0) {
    taken_.push_back(name);
    const auto found = object_.find(name);
    if (found == object_.end()) {
      if (!required) return absent;
      throw FieldError{at(name), "present"};
    }
    if (!found->is_number() || !std::isfinite(found->get<double>())) {
      throw FieldError{at(name), "a number"};
    }
    const double value = found->get<double>();
    if (positive ? !(value > 0) : value < 0) {
      throw FieldError{at(name), positive ? "a number above 0" : "a number of 0 or more"};
    }
    return value;
  }

  const Json* member(const char* name, bool required) {
    taken_.push_back(name);
    const auto found = object_.find(name);
    if (found == object_.end()) {
      if (required) throw FieldError{at(name), "present"};
      return nullptr;
    }
    return &*found;
  }

  std::string at(const std::string& name) const {
    return path_.empty() ? name : path_ + "." + name;
  }

  // Once every field is read: none is left over.
  void finish() const {
    for (const auto& [key, value] : object_.items()) {
      bool known = false;
      for (const std::string& name : taken_) known = known || name == key;
      if (!known) throw FieldError{at(key), "left out: it is not a field of a part"};
    }
  }

 private:
  std::string shown() const { return path_.empty() ? "the file" : path_; }
  const Json& object_;
  std::string path_;
  std::vector<std::string> taken_;
};

PartProfile partOf(const Json& json) {
  PartProfile part;
  Fields top(json, "");
  const Json* name = top.member("name", true);
  if (!name->is_string() || name->get<std::string>().empty()) {
    throw FieldError{"name", "a text that is not empty"};
  }
  part.name = name->get<std::string>();

  Fields supply(*top.member("supply", true), "supply");
  part.supplyMinimum = supply.number("minimum", true);
  part.supplyMaximum = supply.number("maximum", true);
  supply.finish();
  if (part.supplyMaximum < part.supplyMinimum) {
    throw FieldError{"supply.maximum", "no less than supply.minimum"};
  }

  Fields input(*top.member("inputRange", true), "inputRange");
  part.inputNegativeHeadroom = input.number("negativeHeadroom", false);
  part.inputPositiveHeadroom = input.number("positiveHeadroom", false);
  input.finish();

  Fields output(*top.member("outputHeadroom", true), "outputHeadroom");
  part.outputNegativeHeadroom = output.number("negative", false);
  part.outputPositiveHeadroom = output.number("positive", false);
  output.finish();

  if (const Json* table = top.member("swingTable", false)) {
    if (!table->is_array()) throw FieldError{"swingTable", "an array of rows"};
    double previous = 0;
    for (std::size_t i = 0; i < table->size(); ++i) {
      Fields row((*table)[i], "swingTable[" + std::to_string(i) + "]");
      const double bound = row.number("frequencyBound", true);
      const double swing = row.number("swing", true);
      row.finish();
      if (!(bound > previous)) throw FieldError{row.at("frequencyBound"), "above the row before's"};
      previous = bound;
      part.swingTable.push_back({static_cast<float>(bound), static_cast<float>(swing)});
    }
  }

  Fields dynamics(*top.member("dynamics", true), "dynamics");
  part.dynamics.openLoopGain = dynamics.number("openLoopGain", true);
  part.dynamics.gainBandwidth = dynamics.number("gainBandwidth", true);
  part.dynamics.slewRate = dynamics.number("slewRate", true);
  part.dynamics.outputResistance = dynamics.number("outputResistance", false);
  part.dynamics.inputOffset = dynamics.number("inputOffset", false);
  part.dynamics.inputBias = dynamics.number("inputBias", false);
  dynamics.finish();
  top.finish();
  return part;
}

}  // namespace

PartRead readPartText(const std::string& text, const std::string& name) {
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) return {std::nullopt, name + ": not JSON"};
  try {
    return {partOf(json), {}};
  } catch (const FieldError& error) {
    return {std::nullopt, name + ": " + error.field + " must be " + error.expected};
  }
}

PartRead readPartFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {std::nullopt, path + ": cannot be read"};
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) return {std::nullopt, path + ": cannot be read"};
  return readPartText(text.str(), path);
}

namespace {

Json partJson(const PartProfile& part) {
  Json json;
  json["name"] = part.name;
  json["supply"] = {{"minimum", part.supplyMinimum}, {"maximum", part.supplyMaximum}};
  json["inputRange"] = {{"negativeHeadroom", part.inputNegativeHeadroom},
                        {"positiveHeadroom", part.inputPositiveHeadroom}};
  json["outputHeadroom"] = {{"negative", part.outputNegativeHeadroom},
                            {"positive", part.outputPositiveHeadroom}};
  if (!part.swingTable.empty()) {
    Json table = Json::array();
    for (const SwingStep& step : part.swingTable) {
      table.push_back({{"frequencyBound", shortestDecimal(step.bound)},
                       {"swing", shortestDecimal(step.swing)}});
    }
    json["swingTable"] = table;
  }
  json["dynamics"] = dynamicsJson(part.dynamics);
  return json;
}

}  // namespace

std::string partFileText(const PartProfile& part) {
  return partJson(part).dump(2) + "\n";
}

std::string partsJson(const std::vector<PartProfile>& parts) {
  Json json = Json::array();
  for (const PartProfile& part : parts) json.push_back(partJson(part));
  return json.dump(2) + "\n";
}

std::vector<PartProfile> builtInParts() {
  std::vector<PartProfile> parts;
  for (const OpAmpProfile& opAmp : OpAmpProfiles) parts.push_back(partFromProfile(opAmp));
  return parts;
}

std::string partListing(const std::vector<PartProfile>& parts) {
  std::string text;
  for (const PartProfile& part : parts) {
    text += part.name + ": supply " + readableFigureUtf8(part.supplyMinimum, "V") + " to " +
            readableFigureUtf8(part.supplyMaximum, "V") + ", output within " +
            readableFigureUtf8(part.outputNegativeHeadroom, "V") + " and " +
            readableFigureUtf8(part.outputPositiveHeadroom, "V") + " of the rails, ";
    text += part.swingTable.empty()
                ? std::string("no swing table")
                : "swing table to " + readableFigureUtf8(part.swingTable.back().bound, "Hz");
    text += ", " + readableFigureUtf8(part.dynamics.gainBandwidth, "Hz") + " gain-bandwidth, " +
            cp437ToUtf8(slewRateFigure(part.dynamics.slewRate)) + "\n";
  }
  return text;
}

}  // namespace kelvoran
