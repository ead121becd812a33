// kelvoran-design beyond the form: two thresholds, any two rails, a part
// file; each design also run through ngspice.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DesignCommand.h"
#include "batch/PartFile.h"
#include "tests/support/TemporaryFolder.h"

namespace kelvoran::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A fast part on any supply: output within 0.1 V of each rail.
const char* fastPart = R"({
  "name": "FAST1",
  "supply": {"minimum": 3, "maximum": 36},
  "inputRange": {"negativeHeadroom": 0, "positiveHeadroom": 1.5},
  "outputHeadroom": {"negative": 0.1, "positive": 0.1},
  "dynamics": {"openLoopGain": 100000, "gainBandwidth": 10e6, "slewRate": 10e6,
               "outputResistance": 50, "inputOffset": 1e-3, "inputBias": 1e-12}
})";

fs::path written(const TemporaryFolder& folder, const char* name, const std::string& text) {
  const fs::path file = folder.path / name;
  std::ofstream(file) << text;
  return file;
}

struct HandWorked {
  const char* name;
  std::vector<std::string> args;
  double r1, r2, r3, r4;  // the standard values, 0 where absent
  double high, low;       // the thresholds they give, worked by hand
  double feedback;        // A, worked by hand from the standard values
  double reference;       // A through R3 and R4, 0 where there is no R4
  const char* currents;   // the text report's line of them
};

void PrintTo(const HandWorked& c, std::ostream* os) {
  *os << c.name;
}

const HandWorked handWorked[] = {
    // Targets 47.5k, 25k, 25k (1 %: 47.5k, 24.9k, 24.9k): the + node at
    // (Vout / 47.5k + 5 / 24.9k) / (1/47.5k + 2/24.9k) with Vout 4.9 and 0.1.
    {"FiveVoltSingleSupplyInverting",
     {"inverting", "--freq", "100", "--vin", "4", "--vcc", "5", "--vee", "0", "--vth-high", "3",
      "--vth-low", "2"},
     47500,
     24900,
     24900,
     0,
     (4.9 / 47500 + 5 / 24900.0) / (1 / 47500.0 + 2 / 24900.0),
     (0.1 / 47500 + 5 / 24900.0) / (1 / 47500.0 + 2 / 24900.0),
     // Half the output's swing, (4.9 - 0.1) / 2 = 2.4 V, across R1 and the
     // divider's 24.9k || 24.9k = 12.45k: 2.4 / 59.95k = 40.03 uA.
     2.4 / (47500 + 12450),
     0,
     "Feedback current 40.03 µA\n"},
    // Targets 25k, 147.5k, 150k, 150k (5 %: 24k, 150k, 150k, 150k): the
    // reference 6 V, thresholds 6 + 5.9 x 0.16 and 6 - 5.9 x 0.16.
    {"TwelveVoltSingleSupplyNoninverting",
     {"noninverting", "--freq", "100", "--vin", "10", "--vcc", "12", "--vee", "0", "--vth-high",
      "7", "--vth-low", "5", "--tolerance", "5"},
     24000,
     150000,
     150000,
     150000,
     6.944,
     5.056,
     // Half the hysteresis asked, (7 - 5) / 2 = 1 V, across R1: 1 / 24k =
     // 41.67 uA; the reference divider 12 V / (150k + 150k) = 40 uA.
     1 / 24000.0,
     12 / 300000.0,
     "Feedback current 41.67 µA, reference divider 40 µA\n"},
    // Targets 210k, 57.93k, 106.3k; their nearest values 210k, 57.6k, 107k
    // switch at 3.951 V and 0.955 V, 4.5 % low, so the best set 365k, 102k,
    // 187k: the + node at (Vout / 365k - 5 / 102k + 15 / 187k) / (1/365k +
    // 1/102k + 1/187k) with Vout 14.9 and -4.9, 4.025 V and 0.993 V.
    {"AsymmetricDualRailInverting",
     {"inverting", "--freq", "100", "--vin", "10", "--vcc", "15", "--vee", "-5", "--vth-high", "4",
      "--vth-low", "1"},
     365000,
     102000,
     187000,
     0,
     (14.9 / 365e3 - 5 / 102e3 + 15 / 187e3) / (1 / 365e3 + 1 / 102e3 + 1 / 187e3),
     (-4.9 / 365e3 - 5 / 102e3 + 15 / 187e3) / (1 / 365e3 + 1 / 102e3 + 1 / 187e3),
     // Half the swing, (14.9 + 4.9) / 2 = 9.9 V, across R1 and 102k || 187k
     // = 19074k / 289 = 66k: 9.9 / 431k = 22.97 uA.
     9.9 / 431000,
     0,
     "Feedback current 22.97 µA\n"},
};

class HandWorkedDesign : public ::testing::TestWithParam<HandWorked> {};

INSTANTIATE_TEST_SUITE_P(Designs, HandWorkedDesign, ::testing::ValuesIn(handWorked),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(HandWorkedDesign, SwitchesWhereWorkedOutWithinTheToleranceAndNgspiceAgrees) {
  const HandWorked& c = GetParam();
  TemporaryFolder folder;
  std::vector<std::string> args = c.args;
  for (const char* more : {"--part", "", "--json", "--simulate"}) args.push_back(more);
  args[args.size() - 3] = written(folder, "fast.json", fastPart).string();
  const Outcome run = runDesign(args);
  ASSERT_EQ(run.status, 0) << run.err;
  const Json json = Json::parse(run.out);
  const Json& values = json["standardValues"];
  EXPECT_EQ(values["r1"], c.r1);
  EXPECT_EQ(values["r2"], c.r2);
  EXPECT_EQ(c.r3 != 0 ? values["r3"] : Json(nullptr), c.r3 != 0 ? Json(c.r3) : Json(nullptr));
  EXPECT_EQ(c.r4 != 0 ? values["r4"] : Json(nullptr), c.r4 != 0 ? Json(c.r4) : Json(nullptr));
  const double high = json["check"]["thresholds"]["high"], low = json["check"]["thresholds"]["low"];
  EXPECT_NEAR(high, c.high, 1e-9);
  EXPECT_NEAR(low, c.low, 1e-9);
  // Within the tolerance of what was asked.
  const double tolerance = json["check"]["tolerance"];
  EXPECT_NEAR(high, json["inputs"]["vthHigh"].get<double>(),
              tolerance * json["inputs"]["vthHigh"].get<double>());
  EXPECT_NEAR(low, json["inputs"]["vthLow"].get<double>(),
              tolerance * json["inputs"]["vthLow"].get<double>());
  // ngspice: the input where the output crosses the midpoint of its levels,
  // at 100 Hz within 1 % and 2 mV of the resistors' thresholds (the part
  // takes a microsecond or two to cross).
  const Json& simulated = json["simulation"];
  ASSERT_TRUE(simulated["switched"].get<bool>());
  EXPECT_NEAR(simulated["switching"]["up"]["inputLevel"].get<double>(), c.high,
              0.01 * std::abs(c.high) + 2e-3);
  EXPECT_NEAR(simulated["switching"]["down"]["inputLevel"].get<double>(), c.low,
              0.01 * std::abs(c.low) + 2e-3);
  EXPECT_TRUE(simulated["warnings"].empty()) << simulated["warnings"];
  EXPECT_TRUE(json["warnings"].empty()) << json["warnings"];
}

TEST_P(HandWorkedDesign, DrawsTheCurrentsWorkedOutInBothReports) {
  const HandWorked& c = GetParam();
  TemporaryFolder folder;
  std::vector<std::string> args = c.args;
  args.insert(args.end(), {"--part", written(folder, "fast.json", fastPart).string()});
  const Outcome text = runDesign(args);
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find(std::string("\n") + c.currents), std::string::npos) << text.out;
  args.push_back("--json");
  const Outcome run = runDesign(args);
  ASSERT_EQ(run.status, 0) << run.err;
  const Json json = Json::parse(run.out);
  const Json& currents = json["check"]["currents"];
  EXPECT_NEAR(currents["feedback"].get<double>(), c.feedback, 1e-15);
  if (c.reference == 0) {
    EXPECT_TRUE(currents["reference"].is_null()) << currents;
  } else {
    EXPECT_NEAR(currents["reference"].get<double>(), c.reference, 1e-15);
  }
}

// Where the output really crosses the midpoint of its levels: the check's
// prediction held against ngspice's output crossings on the same circuit,
// within 2 % of the input's peak or 5 % of the threshold nearer ground,
// whichever is larger, and with the same outcome. At 10 kHz the fast part's
// 10 V/us and its pole put the crossings some 50 mV beyond the 5 V design's
// thresholds, further than its 1 % tolerance: late; the NE531N's 1 MHz
// gain-bandwidth at 100 kHz is later still.
struct AtSpeed {
  const char* name;
  std::vector<std::string> args;
  bool fastPart;
  double agreement;  // V, from the input's peak and the nearer threshold
  const char* outcome;
};

void PrintTo(const AtSpeed& c, std::ostream* os) {
  *os << c.name;
}

const AtSpeed atSpeed[] = {
    // 2 V peak, 2.0 V: max(0.04, 0.1).
    {"FiveVoltSingleSupplyInvertingAt100Hz",
     {"inverting", "--freq", "100", "--vin", "4", "--vcc", "5", "--vee", "0", "--vth-high", "3",
      "--vth-low", "2"},
     true,
     0.1,
     "switches"},
    {"FiveVoltSingleSupplyInvertingAt10kHz",
     {"inverting", "--freq", "10k", "--vin", "4", "--vcc", "5", "--vee", "0", "--vth-high", "3",
      "--vth-low", "2"},
     true,
     0.1,
     "late"},
    // 5 V peak, 5.056 V: max(0.1, 0.2528). Its 5 % tolerance allows 0.35 V
    // at 6.944 V; the input moves about 0.3 V/us there and the part turns
    // within half a microsecond: it switches.
    {"TwelveVoltSingleSupplyNoninvertingAt10kHz",
     {"noninverting", "--freq", "10k", "--vin", "10", "--vcc", "12", "--vee", "0", "--vth-high",
      "7", "--vth-low", "5", "--tolerance", "5"},
     true,
     0.2528,
     "switches"},
    // 5 V peak, 0.993 V: max(0.1, 0.0497).
    {"AsymmetricDualRailInvertingAt10kHz",
     {"inverting", "--freq", "10k", "--vin", "10", "--vcc", "15", "--vee", "-5", "--vth-high", "4",
      "--vth-low", "1"},
     true,
     0.1,
     "late"},
    {"AsymmetricDualRailInvertingNe531nAt100kHz",
     {"inverting", "--freq", "100k", "--vin", "10", "--vcc", "15", "--vee", "-5", "--vth-high", "4",
      "--vth-low", "1"},
     false,
     0.1,
     "late"},
};

class PredictionAtSpeed : public ::testing::TestWithParam<AtSpeed> {};

INSTANTIATE_TEST_SUITE_P(Designs, PredictionAtSpeed, ::testing::ValuesIn(atSpeed),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PredictionAtSpeed, AgreesWithNgspicesOutputCrossings) {
  const AtSpeed& c = GetParam();
  TemporaryFolder folder;
  std::vector<std::string> args = c.args;
  if (c.fastPart) {
    args.push_back("--part");
    args.push_back(written(folder, "fast.json", fastPart).string());
  }
  args.push_back("--json");
  args.push_back("--simulate");
  const Outcome run = runDesign(args);
  ASSERT_EQ(run.status, 0) << run.err;
  const Json json = Json::parse(run.out);
  const Json& predicted = json["check"]["switching"];
  const Json& simulated = json["simulation"]["switching"];
  EXPECT_EQ(predicted["outcome"].get<std::string>(), c.outcome);
  EXPECT_EQ(simulated["outcome"], predicted["outcome"]);
  for (const char* edge : {"up", "down"}) {
    ASSERT_FALSE(predicted[edge].is_null()) << edge;
    ASSERT_FALSE(simulated[edge].is_null()) << edge;
    EXPECT_NEAR(simulated[edge]["inputLevel"].get<double>(),
                predicted[edge]["inputLevel"].get<double>(), c.agreement)
        << edge;
  }
  EXPECT_TRUE(json["simulation"]["warnings"].empty()) << json["simulation"]["warnings"];
}

// An op-amp far too slow for its frequency: the output never switches, the
// check warns of it, and --strict fails the design.
TEST(StrictThresholds, FailsADesignWhoseOutputNeverSwitches) {
  TemporaryFolder folder;
  std::vector<std::string> args = {"inverting",
                                   "--freq",
                                   "1k",
                                   "--vin",
                                   "4",
                                   "--vcc",
                                   "5",
                                   "--vee",
                                   "0",
                                   "--vth-high",
                                   "3",
                                   "--vth-low",
                                   "2",
                                   "--gbw",
                                   "1",
                                   "--part",
                                   written(folder, "fast.json", fastPart).string(),
                                   "--json"};
  const Outcome lenient = runDesign(args);
  ASSERT_EQ(lenient.status, 0) << lenient.err;
  const Json json = Json::parse(lenient.out);
  EXPECT_EQ(json["check"]["switching"]["outcome"], "never");
  EXPECT_TRUE(json["check"]["switching"]["up"].is_null());
  EXPECT_EQ(json["opAmp"]["dynamicsGiven"], Json::array({"gainBandwidth"}));
  ASSERT_EQ(json["warnings"].size(), 1u) << json["warnings"];
  EXPECT_EQ(json["warnings"][0],
            "The output never switches at 1 kHz: the FAST1's 1 Hz gain-bandwidth is too slow.");
  args.push_back("--strict");
  EXPECT_EQ(runDesign(args).status, 3);
}

// Today's designs, asked again with their rails and thresholds spelled out:
// the same values and trip points as the form's own path gives.
// (Designs whose nearest values lie within the tolerance: elsewhere the
// circuits with a reference take the best set.)
const std::vector<std::vector<std::string>> todaysDesigns = {
    {"inverting", "--freq", "1000", "--vin", "10", "--vcc", "15", "--trig", "2"},
    {"inverting", "--freq", "1000", "--vin", "10", "--vcc", "15", "--trig", "2", "--tolerance",
     "5"},
    {"noninverting", "--freq", "1000", "--vin", "10", "--vcc", "15", "--trig", "2", "--tolerance",
     "10"},
    {"inverting", "--freq", "5M", "--vin", "4", "--vcc", "15", "--trig", "1", "--tolerance", "1"},
    {"noninverting", "--freq", "200k", "--vin", "8", "--vcc", "12", "--trig", "3", "--tolerance",
     "5"},
};

TEST(TodaysDesigns, ComeOutTheSameThroughTheCircuitsWithAReference) {
  for (const std::vector<std::string>& design : todaysDesigns) {
    const Outcome before = runDesign([&] {
      auto args = design;
      args.push_back("--json");
      return args;
    }());
    ASSERT_EQ(before.status, 0) << before.err;
    std::vector<std::string> args = design;
    std::string trig, vcc;
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
      if (args[i] == "--trig") trig = args[i + 1];
      if (args[i] == "--vcc") vcc = args[i + 1];
    }
    for (const std::string& more : {std::string("--vee"), "-" + vcc, std::string("--json")}) {
      args.push_back(more);
    }
    const Outcome after = runDesign(args);
    ASSERT_EQ(after.status, 0) << after.err;
    const Json old = Json::parse(before.out), now = Json::parse(after.out);
    SCOPED_TRACE(design[0] + " " + design[2] + " Hz, trig " + trig);
    EXPECT_EQ(now["standardValues"]["r1"], old["standardValues"]["r1"]);
    EXPECT_EQ(now["standardValues"]["r2"], old["standardValues"]["r2"]);
    EXPECT_TRUE(now["standardValues"]["r3"].is_null());
    EXPECT_TRUE(now["standardValues"]["r4"].is_null());
    EXPECT_FALSE(now["circuit"]["reference"].get<bool>());
    const double vth = old["check"]["tripPoint"];
    EXPECT_NEAR(now["check"]["thresholds"]["high"].get<double>(), vth, 1e-6 * vth);
    EXPECT_NEAR(now["check"]["thresholds"]["low"].get<double>(), -vth, 1e-6 * vth);
    EXPECT_NEAR(now["swing"]["voh"].get<double>(), old["swing"]["vsat"].get<double>(), 1e-6);
    // One model of the op-amp: the same prediction of where it switches.
    const Json& was = old["check"]["switching"];
    const Json& is = now["check"]["switching"];
    EXPECT_EQ(is["outcome"], was["outcome"]);
    for (const char* edge : {"up", "down"}) {
      ASSERT_EQ(is[edge].is_null(), was[edge].is_null()) << edge;
      if (was[edge].is_null()) continue;
      EXPECT_NEAR(is[edge]["inputLevel"].get<double>(), was[edge]["inputLevel"].get<double>(),
                  1e-3 * old["inputs"]["vin"].get<double>())
          << edge;
    }
  }
}

// Where the nearest values miss the trigger point by more than the
// tolerance the form's design takes the best pair; asked through the
// circuits with a reference, the same design takes the same pair by the
// same rule (270k / 12k trip at 0.468 V, -6.4 %: 270k / 13k; 27k / 120k
// trip at 1.215 V: 22k / 120k), and nearest values within it stand.
TEST(TodaysDesigns, TakeTheBestPairWhereTheFormsDoes) {
  const struct {
    std::vector<std::string> args;
    bool replaced;
  } cases[] = {
      {{"inverting", "--freq", "50k", "--vin", "5", "--vcc", "12", "--trig", "0.5", "--tolerance",
        "5"},
       true},
      {{"noninverting", "--freq", "5M", "--vin", "2", "--vcc", "12", "--trig", "1", "--tolerance",
        "10"},
       true},
      {{"inverting", "--freq", "1000", "--vin", "10", "--vcc", "15", "--trig", "2"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[2] + " Hz");
    std::vector<std::string> form = c.args;
    form.push_back("--json");
    const Outcome before = runDesign(form);
    ASSERT_EQ(before.status, 0) << before.err;
    std::vector<std::string> wide = form;
    wide.push_back("--vee");
    wide.push_back("-" + c.args[6]);  // the value of --vcc
    const Outcome after = runDesign(wide);
    ASSERT_EQ(after.status, 0) << after.err;
    const Json old = Json::parse(before.out), now = Json::parse(after.out);
    EXPECT_EQ(now["standardValues"]["r1"], old["standardValues"]["r1"]);
    EXPECT_EQ(now["standardValues"]["r2"], old["standardValues"]["r2"]);
    EXPECT_EQ(!old["check"]["nearestValues"].is_null(), c.replaced);
    EXPECT_EQ(now["bestSetUsed"].get<bool>(), c.replaced);
  }
}

TEST(PartFiles, TheShippedOnesAreTheBuiltInProfiles) {
  for (const PartProfile& part : builtInParts()) {
    const fs::path file =
        fs::path(KELVORAN_SOURCE_DIR) / "share/kelvoran/parts" / (part.name + ".json");
    const std::string shipped = contents(file);
    ASSERT_FALSE(shipped.empty()) << file;
    EXPECT_EQ(Json::parse(shipped), Json::parse(partFileText(part)))
        << file << " differs from the profile; it should read:\n"
        << partFileText(part);
    const PartRead read = readPartText(shipped, file.string());
    ASSERT_TRUE(read.part) << read.error;
    EXPECT_EQ(partFileText(*read.part), partFileText(part));
  }
}

TEST(PartFiles, ListPartsNamesTheBuiltInOnesAndTheFileGiven) {
  TemporaryFolder folder;
  const Outcome run =
      runDesign({"--list-parts", "--part", written(folder, "fast.json", fastPart).string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.find("NE531N: supply 10 V to 44 V"), 0u) << run.out;
  EXPECT_NE(run.out.find("\nOP-42FZ: supply 6 V to 40 V"), std::string::npos);
  EXPECT_NE(run.out.find("\nFAST1: supply 3 V to 36 V"), std::string::npos);
}

struct BrokenPart {
  const char* name;
  std::string from, to;  // the text of the good file replaced
  const char* says;      // after the file's name
};

void PrintTo(const BrokenPart& c, std::ostream* os) {
  *os << c.name;
}

const BrokenPart brokenParts[] = {
    {"NotJson", "{", "[", "not JSON"},
    {"NameMissing", R"("name": "FAST1",)", "", "name must be present"},
    {"SlewRateNegative", R"("slewRate": 10e6)", R"("slewRate": -1)",
     "dynamics.slewRate must be a number above 0"},
    {"HeadroomAText", R"("negative": 0.1)", R"("negative": "low")",
     "outputHeadroom.negative must be a number"},
    {"SupplyUpsideDown", R"("maximum": 36)", R"("maximum": 2)",
     "supply.maximum must be no less than supply.minimum"},
    {"AFieldMisspelt", R"("openLoopGain")", R"("openLoopGian")",
     "dynamics.openLoopGain must be present"},
    {"AFieldTooMany", R"("name": "FAST1",)", R"("name": "FAST1", "colour": "red",)",
     "colour must be left out: it is not a field of a part"},
    {"SwingBoundsOutOfOrder", R"("dynamics")",
     R"("swingTable": [{"frequencyBound": 2e6, "swing": 10}, {"frequencyBound": 1e6, "swing": 5}], "dynamics")",
     "swingTable[1].frequencyBound must be above the row before's"},
};

class BrokenPartFile : public ::testing::TestWithParam<BrokenPart> {};

INSTANTIATE_TEST_SUITE_P(Cases, BrokenPartFile, ::testing::ValuesIn(brokenParts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(BrokenPartFile, EndsWithStatus2NamingTheFileAndTheField) {
  const BrokenPart& c = GetParam();
  std::string text = fastPart;
  const std::size_t at = text.find(c.from);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, c.from.size(), c.to);
  TemporaryFolder folder;
  const fs::path file = written(folder, "broken.json", text);
  const Outcome run =
      runDesign({"inverting", "--freq", "100", "--vin", "4", "--vcc", "5", "--vee", "0",
                 "--vth-high", "3", "--vth-low", "2", "--part", file.string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "kelvoran-design: " + file.string() + ": " + c.says + "\n");
  EXPECT_TRUE(run.out.empty());
}

struct Refused {
  const char* name;
  std::vector<std::string> args;
  const char* says;
};

void PrintTo(const Refused& c, std::ostream* os) {
  *os << c.name;
}

const Refused refusedDesigns[] = {
    {"TrigAndThresholds",
     {"inverting", "--freq", "1k", "--vin", "4", "--vcc", "15", "--trig", "1", "--vth-high", "2",
      "--vth-low", "1"},
     "--trig or --vth-high and --vth-low, not both"},
    {"OneThresholdOnly",
     {"inverting", "--freq", "1k", "--vin", "4", "--vcc", "15", "--vth-high", "2"},
     "--vth-low is missing"},
    // Refused on the command line, before the design (whose supply is out of
    // the NE531N's span) or a value file is looked at.
    {"PageBeyondTheForm",
     {"inverting", "--freq", "1k", "--vin", "4", "--vcc", "5", "--vee", "0", "--vth-high", "3",
      "--vth-low", "2", "--page", "-", "--drive-c", "no-such-folder"},
     "kelvoran-design: --page draws the form's own designs only: leave out --vth-high, "
     "--vth-low, --vee, --vin-mid, --part and --schematic\nusage: "},
    {"SourceOhmsBeyondTheForm",
     {"inverting", "--freq", "1k", "--vin", "4", "--vcc", "5", "--vee", "0", "--vth-high", "3",
      "--vth-low", "2", "--source-ohms", "600", "--drive-c", "no-such-folder"},
     "kelvoran-design: --source-ohms takes the form's own designs only: leave out --vth-high, "
     "--vth-low, --vee, --vin-mid, --part and --schematic\nusage: "},
    // The NE531N's input keeps 1 V from each rail: 0.5 V on 12 V / 0 V is out.
    {"ThresholdOutsideTheInputRange",
     {"inverting", "--freq", "1k", "--vin", "4", "--vcc", "12", "--vee", "0", "--vth-high", "3",
      "--vth-low", "0.5"},
     "outside the NE531N's input range of 1 V to 11 V"},
    // Its output swings 1 V to 11 V there: 10 V of hysteresis is too wide.
    {"HysteresisWiderThanTheSwing",
     {"noninverting", "--freq", "1k", "--vin", "12", "--vcc", "12", "--vee", "0", "--vth-high",
      "11", "--vth-low", "1"},
     "is not narrower than the output's swing"},
    {"SupplyBelowThePartsSpan",
     {"inverting", "--freq", "1k", "--vin", "4", "--vcc", "5", "--vee", "0", "--vth-high", "3",
      "--vth-low", "2"},
     "the NE531N runs on 10 V to 44 V in all"},
};

class RefusedDesign : public ::testing::TestWithParam<Refused> {};

INSTANTIATE_TEST_SUITE_P(Cases, RefusedDesign, ::testing::ValuesIn(refusedDesigns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(RefusedDesign, EndsWithStatus2AndTheReason) {
  const Outcome run = runDesign(GetParam().args);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
  EXPECT_TRUE(run.out.empty());
}

// The bundled 1 % value file with its last record cut short: the program
// stops on it before any value is taken, beyond the form as on its own path.
TEST(DamagedValueFile, AShortLastRecordEndsWith255OnBothPaths) {
  TemporaryFolder folder;
  fs::create_directories(folder.path / "KELVORAN");
  const fs::path file = folder.path / "KELVORAN" / "1RESARY.DAT";
  fs::copy_file(fs::path(KELVORAN_BUNDLED_DRIVE_C) / "KELVORAN" / "1RESARY.DAT", file);
  fs::resize_file(file, fs::file_size(file) - 3);
  const std::vector<std::string> paths[] = {
      {"inverting", "--freq", "1000", "--vin", "10", "--vcc", "15", "--trig", "2"},
      {"inverting", "--freq", "1000", "--vin", "10", "--vcc", "15", "--vth-high", "2", "--vth-low",
       "-2"},
  };
  for (std::vector<std::string> args : paths) {
    args.insert(args.end(), {"--drive-c", folder.path.string()});
    const Outcome run = runDesign(args);
    EXPECT_EQ(run.status, 255) << ::testing::PrintToString(args);
    EXPECT_EQ(run.err, "Bad record length in module KELVORAN at address 0003:0058\n");
    EXPECT_TRUE(run.out.empty());
  }
}

TEST(Schematic, DrawsTheCircuitAsBuiltWithItsValues) {
  TemporaryFolder folder;
  const fs::path svg = folder.path / "circuit.svg";
  const Outcome run =
      runDesign({"noninverting", "--freq", "100", "--vin", "10", "--vcc", "12", "--vee", "0",
                 "--vth-high", "7", "--vth-low", "5", "--tolerance", "5", "--part",
                 written(folder, "fast.json", fastPart).string(), "--schematic", svg.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string picture = contents(svg);
  for (const char* text : {"R1 24 k\u03a9", "R2 150 k\u03a9", "R3 150 k\u03a9", "R4 150 k\u03a9",
                           "Vcc +12 V", "FAST1", "Vin", "Vout"}) {
    EXPECT_NE(picture.find(text), std::string::npos) << text;
  }
  EXPECT_EQ(picture.find("Vee"), std::string::npos) << "a single supply's R4 goes to ground";
}

}  // namespace
}  // namespace kelvoran::testing
