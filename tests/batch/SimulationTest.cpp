// kelvoran-design's SPICE deck, its run by ngspice and the waveform picture,
// held against the design check's own trip points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "DesignCommand.h"
#include "batch/SimulationCheck.h"
#include "batch/SpiceSimulation.h"
#include "tests/support/TemporaryFolder.h"

namespace kelvoran::testing {
namespace {

namespace fs = std::filesystem;

struct SimulatedDesign {
  const char* name;
  std::vector<std::string> args;
};

void PrintTo(const SimulatedDesign& d, std::ostream* os) {
  *os << d.name;
}

const std::vector<std::string> noninvertingDesign = {
    "noninverting", "--freq", "1000", "--vin", "10", "--vcc", "15", "--trig", "2"};

std::vector<std::string> design(const char* type, const char* freq, const char* vin,
                                const char* vcc, const char* trig) {
  return {type, "--freq", freq, "--vin", vin, "--vcc", vcc, "--trig", trig};
}

// Designs of both types from 100 Hz to 100 MHz, tiny and near-peak trigger
// points; ngspice runs each deck, and where the output crosses zero there
// the check must have predicted it, with the same outcome.
const SimulatedDesign designs[] = {
    {"InvertingNe531n", plainDesign},
    {"NoninvertingNe531n", noninvertingDesign},
    // 100 kHz with a trigger point of 1 V: the NE531N switches far past it.
    {"InvertingNe531nAt100kHz", design("inverting", "100k", "10", "15", "1")},
    // From about 500 kHz on it does not switch at all.
    {"InvertingNe531nAt500kHz", design("inverting", "500k", "10", "15", "2")},
    {"NoninvertingNe531nAt200kHz", design("noninverting", "200k", "20", "22", "1")},
    // A 10 mV trigger point: almost no positive feedback.
    {"TenMillivoltTriggerPoint", design("inverting", "1000", "10", "15", "0.01")},
    {"NoninvertingAt100Hz", design("noninverting", "100", "10", "15", "2")},
    // The form's largest trigger point: half the input signal.
    {"LargestTriggerPoint", design("inverting", "1000", "10", "15", "5")},
    {"LargestTriggerPointNoninverting", design("noninverting", "1000", "10", "15", "5")},
    // trig = vcc - 1: all of the swing.
    {"TriggerPointAtTheSwing", design("noninverting", "1000", "42", "22", "21")},
    // The OP-42FZ: no design above 2 MHz switches with its own figures.
    {"InvertingOp42fz", design("inverting", "5e6", "2", "12", "0.5")},
    {"NoninvertingOp42fz", design("noninverting", "5e6", "2", "12", "1")},
    {"Op42fzAt100MHz", design("inverting", "100M", "2", "12", "0.1")},
    {"SwingBelowTheTriggerPoint", design("inverting", "100e6", "2", "12", "1")},
    // A faster part given on the command line.
    {"Op42fzWithFasterFigures",
     {"inverting", "--freq", "2.1M", "--vin", "4", "--vcc", "12", "--trig", "1", "--gbw", "100M",
      "--slew", "1G"}},
};

nlohmann::json simulatedReport(std::vector<std::string> args) {
  args.insert(args.end(), {"--simulate", "--json"});
  const Outcome outcome = runDesign(args);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  return nlohmann::json::parse(outcome.out, nullptr, false);
}

class SimulatedTrigger : public ::testing::TestWithParam<SimulatedDesign> {};

INSTANTIATE_TEST_SUITE_P(Designs, SimulatedTrigger, ::testing::ValuesIn(designs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SimulatedTrigger, SwitchesWhereTheCheckPredictsOrNeverWhereItSaysSo) {
  const nlohmann::json json = simulatedReport(GetParam().args);
  ASSERT_TRUE(json.contains("simulation")) << json.dump(2);
  const nlohmann::json& simulation = json["simulation"];
  const nlohmann::json& predicted = json["check"]["switching"];
  const nlohmann::json& simulated = simulation["switching"];
  ASSERT_TRUE(predicted.is_object()) << json["check"].dump(2);
  EXPECT_EQ(simulated["outcome"], predicted["outcome"]) << json.dump(2);

  // Within 2 % of the input's peak or 5 % of the trip point.
  const double peak = json["inputs"]["vin"].get<double>() / 2;
  const double vth = json["check"]["tripPoint"];
  const double agreement = std::max(0.02 * peak, 0.05 * vth);
  const double low = simulation["voutMin"], high = simulation["voutMax"];
  if (predicted["outcome"] == "never") {
    EXPECT_TRUE(predicted["up"].is_null());
    EXPECT_TRUE(simulated["up"].is_null());
    // The output never changes sign once settled.
    EXPECT_TRUE((low < 0 && high < 0) || (low > 0 && high > 0)) << low << " " << high;
  } else {
    for (const char* edge : {"up", "down"}) {
      ASSERT_TRUE(simulated[edge].is_object()) << simulation.dump(2);
      EXPECT_NEAR(simulated[edge]["inputLevel"].get<double>(),
                  predicted[edge]["inputLevel"].get<double>(), agreement)
          << edge;
    }
    // The rising input's crossing lies above the trip point's other side.
    EXPECT_GT(simulated["up"]["inputLevel"].get<double>(), -vth);
    EXPECT_LT(simulated["down"]["inputLevel"].get<double>(), vth);
    EXPECT_LT(low, 0);
    EXPECT_GT(high, 0);
  }
  EXPECT_EQ(simulation["warnings"], nlohmann::json::array()) << simulation.dump(2);
}

// The deck of a design as kelvoran-design writes it, with its report.
struct Deck {
  std::string text;
  nlohmann::json report;
};

Deck deckOf(std::vector<std::string> args) {
  TemporaryFolder folder{"kelvoran-spice"};
  const fs::path file = folder.path / "design.cir";
  args.insert(args.end(), {"--spice", file.string(), "--json"});
  const Outcome outcome = runDesign(args);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  return {contents(file), nlohmann::json::parse(outcome.out, nullptr, false)};
}

// The words of the deck's line that starts with the element's name.
std::vector<std::string> element(const std::string& deck, const std::string& name) {
  std::istringstream lines(deck);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<std::string> found{std::istream_iterator<std::string>(words), {}};
    if (!found.empty() && found[0] == name) return found;
  }
  return {};
}

TEST(SpiceDeck, IsTheInvertingCircuitAsDrawnAtItsStandardValues) {
  const Deck deck = deckOf(plainDesign);
  const std::vector<std::string> r1 = element(deck.text, "R1"), r2 = element(deck.text, "R2");
  ASSERT_EQ(r1.size(), 4u) << deck.text;
  ASSERT_EQ(r2.size(), 4u) << deck.text;
  EXPECT_EQ(std::vector(r1.begin(), r1.begin() + 3),
            (std::vector<std::string>{"R1", "vout", "plus"}));
  EXPECT_EQ(std::vector(r2.begin(), r2.begin() + 3), (std::vector<std::string>{"R2", "plus", "0"}));
  // Written exactly: the digits read back as the standard value itself.
  EXPECT_EQ(r1[3], "301000");
  EXPECT_EQ(std::stod(r1[3]), deck.report["standardValues"]["r1"].get<double>());
  EXPECT_EQ(r2[3], "49900");
  EXPECT_EQ(std::stod(r2[3]), deck.report["standardValues"]["r2"].get<double>());
  EXPECT_EQ(element(deck.text, "Vin"),
            (std::vector<std::string>{"Vin", "vin", "0", "DC", "0", "SIN(0", "5", "1000)"}));
  EXPECT_EQ(element(deck.text, "Vcc"), (std::vector<std::string>{"Vcc", "vcc", "0", "DC", "15"}));
  EXPECT_EQ(element(deck.text, "Vee"), (std::vector<std::string>{"Vee", "vee", "0", "DC", "-15"}));
  EXPECT_EQ(element(deck.text, "XIC1"),
            (std::vector<std::string>{"XIC1", "plus", "vin", "vout", "vcc", "vee", "ne531n"}));
  EXPECT_NE(deck.text.find("* kelvoran-design: inverting Schmitt trigger with NE531N\n"),
            std::string::npos);
  EXPECT_NE(deck.text.find("from C:\\KELVORAN\\1RESARY.DAT"), std::string::npos);
  EXPECT_TRUE(deck.text.ends_with(".end\n"));
}

TEST(SpiceDeck, IsTheNoninvertingCircuitAsDrawnWithThePartsOwnFigures) {
  // The worked example: 5 MHz, 2 V pk-pk, 1 % resistors, the OP-42FZ.
  const Deck deck = deckOf({"noninverting", "--freq", "5M", "--vin", "2", "--vcc", "12", "--trig",
                            "1", "--tolerance", "1"});
  const auto value = [&](const char* name) { return std::stod(element(deck.text, name).at(3)); };
  const std::vector<std::string> r1 = element(deck.text, "R1"), r2 = element(deck.text, "R2");
  ASSERT_EQ(r1.size(), 4u) << deck.text;
  ASSERT_EQ(r2.size(), 4u) << deck.text;
  EXPECT_EQ(std::vector(r1.begin(), r1.begin() + 3),
            (std::vector<std::string>{"R1", "vin", "plus"}));
  EXPECT_EQ(std::vector(r2.begin(), r2.begin() + 3),
            (std::vector<std::string>{"R2", "vout", "plus"}));
  EXPECT_EQ(value("R1"), deck.report["standardValues"]["r1"].get<double>());
  EXPECT_EQ(value("R2"), deck.report["standardValues"]["r2"].get<double>());
  EXPECT_EQ(element(deck.text, "Vin"),
            (std::vector<std::string>{"Vin", "vin", "0", "DC", "0", "SIN(0", "1", "5e+06)"}));
  EXPECT_EQ(element(deck.text, "XIC1"),
            (std::vector<std::string>{"XIC1", "plus", "0", "vout", "vcc", "vee", "op42fz"}));
  // The OP-42FZ's typical figures: a gain of 1e5 and 10 MHz put the pole at
  // 100 Hz; 58 V/us, 10 ohms, 0.5 mV; the swing the check uses as the
  // saturation.
  std::smatch params;
  const std::regex paramLine(
      R"(\.param vsat=(\S+) gain=(\S+) pole=(\S+) slew=(\S+) rout=(\S+) vos=(\S+)\n)");
  ASSERT_TRUE(std::regex_search(deck.text, params, paramLine)) << deck.text;
  EXPECT_EQ(params[2], "100000");
  EXPECT_EQ(params[3], "100");
  EXPECT_EQ(params[4], "5.8e+07");
  EXPECT_EQ(params[5], "10");
  EXPECT_EQ(params[6], "0.0005");
  const double vsat = deck.report["swing"]["vsat"];
  EXPECT_NEAR(std::stod(params[1]), vsat, vsat * 1e-6);
}

TEST(SpiceDeck, TakesTheFiguresGivenAndTheSourceInSeriesWithR1) {
  std::vector<std::string> args = noninvertingDesign;
  args.insert(args.end(), {"--gain", "2e5", "--gbw", "20M", "--slew", "35M", "--rout", "75",
                           "--offset", "-1m", "--source-ohms", "600"});
  const Deck deck = deckOf(args);
  std::smatch params;
  ASSERT_TRUE(std::regex_search(
      deck.text, params,
      std::regex(R"(\.param vsat=\S+ gain=(\S+) pole=(\S+) slew=(\S+) rout=(\S+) vos=(\S+)\n)")));
  EXPECT_EQ(params[1], "200000");
  EXPECT_EQ(params[2], "100");
  EXPECT_EQ(params[3], "3.5e+07");
  EXPECT_EQ(params[4], "75");
  EXPECT_EQ(params[5], "-0.001");
  EXPECT_EQ(element(deck.text, "Rsource"),
            (std::vector<std::string>{"Rsource", "vin", "source", "600"}));
  const std::vector<std::string> r1 = element(deck.text, "R1");
  ASSERT_EQ(r1.size(), 4u);
  EXPECT_EQ(r1[1], "source");
  // The check sees R1 and the source together: 14 V x (R1 + 600) / R2.
  const double r1Ohms = deck.report["standardValues"]["r1"],
               r2Ohms = deck.report["standardValues"]["r2"];
  EXPECT_NEAR(deck.report["check"]["tripPoint"].get<double>(), 14 * (r1Ohms + 600) / r2Ohms, 1e-9);
  EXPECT_EQ(deck.report["opAmp"]["dynamicsGiven"],
            (nlohmann::json{"openLoopGain", "gainBandwidth", "slewRate", "outputResistance",
                            "inputOffset"}));
}

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

class DeckInNgspice : public ::testing::TestWithParam<SimulatedDesign> {};

INSTANTIATE_TEST_SUITE_P(Designs, DeckInNgspice,
                         ::testing::Values(designs[0], designs[1], designs[3], designs[11]),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DeckInNgspice, RunsAsWrittenWithoutAWarningAndPrintsItsMeasurements) {
  TemporaryFolder folder{"kelvoran-spice"};
  const fs::path file = folder.path / "design.cir";
  std::vector<std::string> args = GetParam().args;
  args.insert(args.end(), {"--spice", file.string()});
  ASSERT_EQ(runDesign(args).status, 0);
  const Outcome ngspice = runCommand({"ngspice", "-b", file.string()});
  EXPECT_EQ(ngspice.status, 0) << ngspice.err;
  const std::string said = lowerCase(ngspice.out + ngspice.err);
  EXPECT_EQ(said.find("warning"), std::string::npos) << ngspice.out << ngspice.err;
  // An output that never switches has no crossings to measure: ngspice
  // says so for each of the four, and only then.
  std::vector<const char*> names{"voutmin", "voutmax"};
  const char* crossings[] = {"tripup", "tripdown", "timeup", "timedown"};
  if (!readMeasurements(ngspice.out).switchedAbout(0)) {
    for (const char* name : crossings) {
      EXPECT_NE(said.find(std::string("error: measure  ") + name + " "), std::string::npos)
          << name << "\n"
          << ngspice.out;
    }
  } else {
    EXPECT_EQ(said.find("error"), std::string::npos) << ngspice.out << ngspice.err;
    names.insert(names.end(), std::begin(crossings), std::end(crossings));
    names.insert(names.end(), {"decideup", "decidedown"});
  }
  for (const char* name : names) {
    EXPECT_TRUE(std::regex_search(ngspice.out, std::regex(std::string("\n") + name + " += ")))
        << name << "\n"
        << ngspice.out;
  }
}

TEST_P(DeckInNgspice, TripPointsMoveByLessThanATenthOfAPerCentWhenTheStepIsHalved) {
  const Deck deck = deckOf(GetParam().args);
  std::smatch tran;
  ASSERT_TRUE(std::regex_search(deck.text, tran, std::regex(R"(\n\.tran (\S+) (\S+) 0 (\S+)\n)")));
  const double half = std::stod(tran[3]) / 2;
  std::ostringstream finer;
  finer << "\n.tran " << half << " " << tran[2] << " 0 " << half << "\n";
  const std::string halved = tran.prefix().str() + finer.str() + tran.suffix().str();

  const SimulationRun coarse = simulate(deck.text), fine = simulate(halved);
  ASSERT_TRUE(coarse.simulation) << coarse.failure;
  ASSERT_TRUE(fine.simulation) << fine.failure;
  const auto moved = [](std::optional<double> a, std::optional<double> b) {
    EXPECT_EQ(a.has_value(), b.has_value());
    if (a && b) {
      EXPECT_LT(std::abs(*a - *b), std::abs(*b) / 1000) << *a << " " << *b;
    }
  };
  moved(coarse.simulation->tripUp, fine.simulation->tripUp);
  moved(coarse.simulation->tripDown, fine.simulation->tripDown);
}

TEST(Simulate, WithoutNgspiceOnThePathSaysWhichPackageAndEndsWith1) {
  TemporaryFolder folder{"kelvoran-spice"};
  const fs::path wave = folder.path / "wave.svg";
  std::vector<std::string> args = plainDesign;
  args.insert(args.end(), {"--simulate", "--wave", wave.string()});
  const Outcome outcome = runDesign(args, {"PATH=" + folder.path.string()});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "kelvoran-design: --simulate needs ngspice, which is not installed (the Debian "
            "package ngspice)\n");
  EXPECT_EQ(outcome.out, "");
  EXPECT_FALSE(fs::exists(wave));
}

TEST(Simulate, TheTextReportShowsTheSimulationBesideTheCheck) {
  std::vector<std::string> args = plainDesign;
  args.push_back("--simulate");
  const Outcome outcome = runDesign(args);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  // The agreement: 2 % of the 5 V peak, more than 5 % of the 1.99 V trip point.
  EXPECT_NE(outcome.out.find("\nSimulated by ngspice (agreement within 0.1 V):\n Trip up   2.1"),
            std::string::npos)
      << outcome.out;
  EXPECT_TRUE(std::regex_search(
      outcome.out, std::regex(" V \\(the check's 2\\.1\\d* V, differs by -?\\d+(\\.\\d+)? mV or "
                              "-?0\\.\\d+ %\\), \\d+(\\.\\d+)? µs late\n")))
      << outcome.out;
  EXPECT_NE(outcome.out.find("\n Decides   at 1.99"), std::string::npos) << outcome.out;
  EXPECT_NE(outcome.out.find("\n The output switches.\n"), std::string::npos);
}

TEST(Simulate, SaysWhatIsMissingWhereTheOutputNeverSwitches) {
  std::vector<std::string> args = design("inverting", "500k", "10", "15", "2");
  args.push_back("--simulate");
  const Outcome outcome = runDesign(args);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("\n Trip up   none: the simulated output does not switch\n"),
            std::string::npos)
      << outcome.out;
  EXPECT_NE(outcome.out.find("\n The output never switches.\n"), std::string::npos);
  // No dash stands in for a missing figure.
  const std::string simulated = outcome.out.substr(outcome.out.find("\nSimulated by ngspice"));
  EXPECT_EQ(simulated.find(" - "), std::string::npos) << simulated;
}

// --strict ends with 3 where the output never switches or switches outside
// the resistors' tolerance, and with 0 where it switches within it.
TEST(Strict, FailsADesignThatDoesNotSwitchWithinTheTolerance) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {"NeverSwitchesAt100MHz",
       {"inverting", "--freq", "100M", "--vin", "2", "--vcc", "12", "--trig", "0.1", "--tolerance",
        "10"},
       3},
      {"SwitchesLateAt1kHz", plainDesign, 3},
      {"SwitchesWithinTenPerCentAt100Hz",
       {"noninverting", "--freq", "100", "--vin", "10", "--vcc", "15", "--trig", "2", "--tolerance",
        "10"},
       0},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--strict", "--json"});
    const Outcome outcome = runDesign(args);
    EXPECT_EQ(outcome.status, c.status) << c.name << "\n" << outcome.out << outcome.err;
    const nlohmann::json json = nlohmann::json::parse(outcome.out, nullptr, false);
    EXPECT_EQ(json["warnings"].empty(), c.status == 0) << c.name << json["warnings"];
  }
}

TEST(Simulate, SpiceAndWaveGoToStandardOutputOrRefuseToShareIt) {
  std::vector<std::string> args = plainDesign;
  args.insert(args.end(), {"--spice", "-"});
  Outcome outcome = runDesign(args);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_TRUE(outcome.out.starts_with("* kelvoran-design: inverting")) << outcome.out;

  args.insert(args.end(), {"--wave", "-"});
  outcome = runDesign(args);
  EXPECT_EQ(outcome.status, 2);
  EXPECT_TRUE(outcome.err.starts_with("kelvoran-design: --spice - and --wave - are the same file"))
      << outcome.err;
}

// A comparison of a made-up simulation with a made-up prediction: a 5 V
// peak and a trip point of 2 V agree within 2 % of the peak, 0.1 V.
TEST(SimulationCheck, WarnsWhereAnEdgeDiffersFromThePredictionByMoreThanTheAgreement) {
  BatchResult result;
  result.record.freq = 1000;
  result.input.vin = 10;
  result.check.trip.emplace().vth = 2;
  result.check.t = 0.05;
  Switching predicted;
  predicted.outcome = Switching::Outcome::late;
  predicted.up = SwitchingEdge{2.10, 0};
  predicted.down = SwitchingEdge{-2.10, 0};
  result.check.switching = predicted;
  Simulation simulation;
  simulation.voutMin = -14;
  simulation.voutMax = 14;
  simulation.tripUp = 2.25;
  simulation.tripDown = -2.05;
  const SimulationCheck check = compareSimulation(result, simulation);
  EXPECT_DOUBLE_EQ(check.agreement, 0.1);
  EXPECT_NEAR(*check.up.differenceVolts, 0.15, 1e-12);
  EXPECT_NEAR(*check.down.differenceVolts, 0.05, 1e-12);
  // 2.25 V lies beyond 5 % of 2 V: late, as the prediction.
  EXPECT_EQ(check.switching.outcome, Switching::Outcome::late);
  ASSERT_EQ(check.warnings.size(), 1u);
  EXPECT_EQ(check.warnings[0],
            "The simulated output crosses zero while the input rises at an input of 2.25 V, the "
            "check's 2.1 V: it differs by 0.15 V, more than 0.1 V.");

  // An output that switches where the check says it never does.
  result.check.switching->outcome = Switching::Outcome::never;
  EXPECT_EQ(compareSimulation(result, simulation).warnings.at(0),
            "The simulated output switches, where the check says it never does.");
  // One that never switches once settled has no edges, whatever ngspice
  // measured before it settled.
  simulation.voutMin = 13;
  const SimulationCheck settled = compareSimulation(result, simulation);
  EXPECT_FALSE(settled.switching.up.has_value());
  EXPECT_EQ(settled.switching.outcome, Switching::Outcome::never);
  EXPECT_TRUE(settled.warnings.empty());
}

// The points of a polyline of the picture, by its class.
std::vector<std::pair<double, double>> polyline(const std::string& svg, const std::string& name) {
  std::smatch found;
  std::vector<std::pair<double, double>> points;
  if (!std::regex_search(svg, found,
                         std::regex("<polyline class=\"" + name + "\"[^>]* points=\"([^\"]*)\""))) {
    return points;
  }
  std::istringstream pairs(found[1].str());
  for (std::string pair; pairs >> pair;) {
    const std::size_t comma = pair.find(',');
    points.emplace_back(std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1)));
  }
  return points;
}

// The y of each line of the class.
std::vector<double> lineLevels(const std::string& svg, const std::string& name) {
  std::vector<double> levels;
  const std::regex line("<line x1=\"[^\"]*\" y1=\"([^\"]*)\"[^>]*class=\"" + name + "\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), line); it != std::sregex_iterator();
       ++it) {
    levels.push_back(std::stod((*it)[1].str()));
  }
  return levels;
}

std::vector<std::string> simulated(std::vector<std::string> args) {
  args.push_back("--simulate");
  return args;
}

class WavePicture : public ::testing::TestWithParam<SimulatedDesign> {};

INSTANTIATE_TEST_SUITE_P(
    Sources, WavePicture,
    ::testing::Values(SimulatedDesign{"IdealInverting", plainDesign},
                      SimulatedDesign{"IdealNoninverting", noninvertingDesign},
                      SimulatedDesign{"SimulatedInverting", simulated(plainDesign)},
                      SimulatedDesign{"SimulatedNoninverting", simulated(noninvertingDesign)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(WavePicture, HasTheTripLinesAtTheChecksValuesAndTheOutputTurningOnThem) {
  TemporaryFolder folder{"kelvoran-wave"};
  const fs::path file = folder.path / "wave.svg";
  std::vector<std::string> args = GetParam().args;
  args.insert(args.end(), {"--wave", file.string(), "--json"});
  const Outcome outcome = runDesign(args);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const nlohmann::json report = nlohmann::json::parse(outcome.out);
  const double vth = report["check"]["tripPoint"], vsat = report["swing"]["vsat"];
  const std::string svg = contents(file);
  ASSERT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
  ASSERT_TRUE(svg.ends_with("</svg>\n"));

  // The picture's volts from the output's own levels: +-vsat at its extremes,
  // 0 halfway between.
  const auto output = polyline(svg, "output"), input = polyline(svg, "input");
  ASSERT_GT(output.size(), 100u);
  ASSERT_EQ(input.size(), output.size());
  const auto [lowest, highest] = std::minmax_element(
      output.begin(), output.end(), [](auto& a, auto& b) { return a.second < b.second; });
  const double zero = (lowest->second + highest->second) / 2;
  const double perVolt = (zero - lowest->second) / vsat;  // y grows downwards
  const auto volts = [&](double y) { return (zero - y) / perVolt; };

  const std::vector<double> trips = lineLevels(svg, "trip");
  ASSERT_EQ(trips.size(), 2u);
  EXPECT_NEAR(volts(trips[0]), vth, vth / 200);
  EXPECT_NEAR(volts(trips[1]), -vth, vth / 200);

  // Where the output crosses 0 the input stands at a trip point, or, where
  // ngspice drew the output, where it found the output crossing.
  double up = vth, down = -vth, within = vth / 50;
  if (report.contains("simulation")) {
    const nlohmann::json& switching = report["simulation"]["switching"];
    ASSERT_TRUE(switching["up"].is_object()) << switching;
    up = switching["up"]["inputLevel"];
    down = switching["down"]["inputLevel"];
    within = report["inputs"]["vin"].get<double>() / 100;
  }
  int crossings = 0;
  for (std::size_t i = 1; i < output.size(); ++i) {
    const double a = output[i - 1].second - zero, b = output[i].second - zero;
    if ((a < 0) == (b < 0) || a == 0) continue;
    const double f = a / (a - b);
    const double vin = volts(input[i - 1].second + f * (input[i].second - input[i - 1].second));
    EXPECT_NEAR(vin, vin > 0 ? up : down, within) << "at x " << output[i].first;
    ++crossings;
  }
  EXPECT_GE(crossings, 3);
}

// The pictures' labels carry SI prefixes and a leading zero, never an
// exponent: at 112 MHz the swing is 0.488 V pk-pk and the trip points some
// 20 mV.
TEST(Pictures, LabelTheirFiguresWithPrefixes) {
  TemporaryFolder folder{"kelvoran-labels"};
  const fs::path loop = folder.path / "loop.svg", wave = folder.path / "wave.svg";
  const Outcome outcome =
      runDesign({"noninverting", "--freq", "112M", "--vin", "2", "--vcc", "12", "--trig", ".02",
                 "--tolerance", "1", "--loop", loop.string(), "--wave", wave.string()});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  for (const fs::path& file : {loop, wave}) {
    const std::string svg = contents(file);
    const std::regex label(">([^<]*\\d[^<]*)</text>");
    std::vector<std::string> labels;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), label);
         it != std::sregex_iterator(); ++it) {
      labels.push_back((*it)[1].str());
    }
    ASSERT_FALSE(labels.empty()) << svg;
    for (const std::string& text : labels) {
      EXPECT_EQ(text.find('E'), std::string::npos) << text;
      EXPECT_EQ(text.find(" ."), std::string::npos) << text;
    }
    EXPECT_NE(svg.find(">+0.244 V</text>"), std::string::npos) << file << "\n" << svg;
    EXPECT_TRUE(std::regex_search(svg, std::regex(">[+-]?\\d+(\\.\\d+)? mV</text>"))) << svg;
  }
}

}  // namespace
}  // namespace kelvoran::testing
