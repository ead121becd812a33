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

// Whatever the equations make of each, the simulation must agree with the
// check's trip points, or with its word that the output never switches.
const SimulatedDesign designs[] = {
    {"InvertingNe531n", plainDesign},
    {"NoninvertingNe531n", noninvertingDesign},
    {"InvertingOp42fz", design("inverting", "5e6", "2", "12", "0.5")},
    // The worked example: the standard values put the trip point above the
    // input's peak.
    {"NoninvertingOp42fz", design("noninverting", "5e6", "2", "12", "1")},
    // The OP-42FZ swings 0.561 V pk-pk at 100 MHz, far below its supply.
    {"SwingLimited", design("inverting", "100e6", "1", "12", "0.2")},
    // The form's largest trigger point: half the input signal.
    {"LargestTriggerPoint", design("inverting", "1000", "10", "15", "5")},
    {"LargestTriggerPointNoninverting", design("noninverting", "1000", "10", "15", "5")},
    // trig = vcc - 1: all of the swing.
    {"TriggerPointAtTheSwing", design("noninverting", "1000", "42", "22", "21")},
    // A trigger point above the saturation at 100 MHz: R1 of 0 ohms.
    {"SwingBelowTheTriggerPoint", design("inverting", "100e6", "2", "12", "1")},
    // The trip point a hair above the input's peak.
    {"PeakAtTheTripPoint", design("noninverting", "100e6", "2", "12", "1")},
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

TEST_P(SimulatedTrigger, TripsWhereTheCheckSaysOrNeverSwitchesWhereItSaysSo) {
  const nlohmann::json json = simulatedReport(GetParam().args);
  ASSERT_TRUE(json.contains("simulation")) << json.dump(2);
  const nlohmann::json& simulation = json["simulation"];
  const double peak = json["inputs"]["vin"].get<double>() / 2;
  const nlohmann::json& vth = json["check"]["tripPoint"];
  const double low = simulation["voutMin"], high = simulation["voutMax"];
  // Within the agreement the simulation may go either way.
  const bool borderline =
      vth.is_number() && std::abs(peak - vth.get<double>()) <= vth.get<double>() / 100;
  if (vth.is_number() && (peak >= vth.get<double>() || (borderline && simulation["switched"]))) {
    const double computed = vth;
    ASSERT_TRUE(simulation["switched"]) << simulation.dump(2);
    EXPECT_NEAR(simulation["tripUp"]["simulated"].get<double>(), computed, computed / 100);
    EXPECT_NEAR(simulation["tripDown"]["simulated"].get<double>(), -computed, computed / 100);
    // The report's own comparison says the same.
    EXPECT_LE(std::abs(simulation["tripUp"]["differencePercent"].get<double>()), 1);
    EXPECT_LE(std::abs(simulation["tripDown"]["differencePercent"].get<double>()), 1);
    EXPECT_LT(low, 0);
    EXPECT_GT(high, 0);
  } else {
    // The output never changes sign once settled.
    EXPECT_FALSE(simulation["switched"]) << simulation.dump(2);
    EXPECT_TRUE((low < 0 && high < 0) || (low > 0 && high > 0)) << low << " " << high;
    EXPECT_TRUE(simulation["tripUp"]["simulated"].is_null());
  }
  if (!borderline) {
    EXPECT_EQ(simulation["switched"], simulation["switchExpected"]);
  }
  // Nor does the report say otherwise.
  for (const auto& warning : simulation["warnings"]) {
    EXPECT_EQ(warning.get<std::string>().find("the check"), std::string::npos) << warning;
  }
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

TEST(SpiceDeck, IsTheNoninvertingCircuitAsDrawnWithItsSlewRate) {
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
  // 10.8 V pk-pk up to 5 MHz: pi x 5e6 x 10.8 = 1.69646e8 V/s; the swing the
  // check uses as the saturation.
  std::smatch params;
  ASSERT_TRUE(std::regex_search(deck.text, params,
                                std::regex(R"(\.param vsat=(\S+) gain=\S+ slew=(\S+) rout=)")));
  EXPECT_EQ(params[2], "1.69646e+08");
  const double vsat = deck.report["swing"]["vsat"];
  EXPECT_NEAR(std::stod(params[1]), vsat, vsat * 1e-6);
}

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

class DeckInNgspice : public ::testing::TestWithParam<SimulatedDesign> {};

INSTANTIATE_TEST_SUITE_P(Designs, DeckInNgspice,
                         ::testing::Values(designs[0], designs[1], designs[3], designs[8]),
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
  // A trigger that never switches has no decisions to measure: ngspice says
  // so for each of the four, and only then.
  std::vector<const char*> names{"voutmin", "voutmax"};
  if (!readMeasurements(ngspice.out).switched()) {
    std::size_t failed = 0;
    for (std::size_t at = 0; (at = said.find("error: measure", at)) != std::string::npos; ++at) {
      ++failed;
    }
    EXPECT_EQ(failed, 4u) << ngspice.out;
    EXPECT_EQ(said.find("error"), said.find("error: measure")) << ngspice.out;
  } else {
    EXPECT_EQ(said.find("error"), std::string::npos) << ngspice.out << ngspice.err;
    names.insert(names.end(), {"tripup", "tripdown", "delayup", "delaydown"});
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
  EXPECT_NE(outcome.out.find("\nSimulated by ngspice:\n Trip up    1.9"), std::string::npos)
      << outcome.out;
  EXPECT_NE(outcome.out.find(" Volts, check 1.990881 differs by"), std::string::npos);
  EXPECT_NE(outcome.out.find("\n The output switches.\n"), std::string::npos);
}

TEST(Simulate, StrictFailsOnTheSimulationsWarningsToo) {
  // At 5 MHz the OP-42FZ's slew rate takes a sixth of the period to turn the
  // output: the check is clean, the simulation warns.
  std::vector<std::string> args = design("inverting", "5e6", "2", "12", "0.5");
  args.push_back("--strict");
  EXPECT_EQ(runDesign(args).status, 0);
  args.push_back("--simulate");
  const Outcome outcome = runDesign(args);
  EXPECT_EQ(outcome.status, 3);
  EXPECT_NE(outcome.out.find("more than a tenth of the input's period"), std::string::npos)
      << outcome.out;
}

TEST(Simulate, ATripPointFarBelowTheSwingShowsTheFiniteGainAndFailsStrict) {
  // 10 mV against a saturation of 14 V: the op-amp decides a few vsat / gain
  // before the trip point, some 2 % of it.
  std::vector<std::string> args = design("inverting", "1000", "10", "15", "0.01");
  args.insert(args.end(), {"--simulate", "--strict", "--json"});
  const Outcome outcome = runDesign(args);
  EXPECT_EQ(outcome.status, 3);
  const nlohmann::json json = nlohmann::json::parse(outcome.out);
  EXPECT_EQ(json["warnings"], nlohmann::json::array());
  const nlohmann::json& simulation = json["simulation"];
  EXPECT_GT(std::abs(simulation["tripUp"]["differencePercent"].get<double>()), 1);
  ASSERT_FALSE(simulation["warnings"].empty());
  EXPECT_TRUE(simulation["warnings"][0].get<std::string>().starts_with(
      "The simulated upper trip point of "))
      << simulation["warnings"];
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

// A comparison of a made-up simulation with the plain design's check.
TEST(SimulationCheck, WarnsWhereTheSimulationDiffersByMoreThanOnePerCent) {
  BatchResult result;
  result.record.freq = 1000;
  result.input.vin = 10;
  result.check.vth = 2;
  Simulation simulation;
  simulation.voutMin = -14;
  simulation.voutMax = 14;
  simulation.tripUp = 2.019;
  simulation.tripDown = -2.021;
  simulation.delayUp = 1e-7;
  simulation.delayDown = 1.01e-4;
  const SimulationCheck check = compareSimulation(result, simulation);
  EXPECT_NEAR(*check.up.differencePercent, 0.95, 1e-9);
  EXPECT_NEAR(*check.down.differencePercent, -1.05, 1e-9);
  ASSERT_EQ(check.warnings.size(), 2u);
  EXPECT_EQ(check.warnings[0],
            "The simulated lower trip point of -2.021 V differs from the check's -2 V by -1.05 %.");
  EXPECT_TRUE(check.warnings[1].starts_with("The output switches 101 µs after the lower decision"))
      << check.warnings[1];

  // An output that switches where the check says it never does.
  result.check.vth = 6;
  EXPECT_EQ(compareSimulation(result, simulation).warnings.at(0),
            "The simulated output switches, where the check says it never does.");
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

  // Where the output crosses 0 the input stands at a trip point.
  int crossings = 0;
  for (std::size_t i = 1; i < output.size(); ++i) {
    const double a = output[i - 1].second - zero, b = output[i].second - zero;
    if ((a < 0) == (b < 0) || a == 0) continue;
    const double f = a / (a - b);
    const double vin = volts(input[i - 1].second + f * (input[i].second - input[i - 1].second));
    EXPECT_NEAR(std::abs(vin), vth, vth / 50) << "at x " << output[i].first;
    ++crossings;
  }
  EXPECT_GE(crossings, 3);
}

}  // namespace
}  // namespace kelvoran::testing
