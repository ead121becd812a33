// kelvoran-design as a script meets it: its statuses, its standard error,
// its reports read back, and its page against the program's own.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "DesignCommand.h"
#include "app/Program.h"
#include "platform/drive/DriveFolder.h"
#include "platform/image/Image.h"
#include "platform/scripted/ScriptedDevice.h"
#include "tests/support/TemporaryFolder.h"

namespace kelvoran::testing {
namespace {

namespace fs = std::filesystem;

// The worked example: noninverting, 5 MHz, 2 V pk-pk, 12 V, trigger at 1 V, 1 %.
// vsat is 5.4 V; the nearest values 24.9 k / 133 k trip at 5.4 x 24.9 / 133
// = 1.011 V, 1.1 % off, more than the 1 % file's tolerance, so the design
// takes the best pair, 30.1 k / 162 k, tripping at 5.4 x 30.1 / 162 = 1.0033 V.
const std::vector<std::string> workedExample = {
    "noninverting", "--freq", "5000000", "--vin",       "2", "--vcc",
    "12",           "--trig", "1",       "--tolerance", "1"};

// A design with one option's value replaced.
std::vector<std::string> with(std::vector<std::string> args, const std::string& option,
                              const std::string& value) {
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == option) args[i + 1] = value;
  }
  return args;
}

const std::vector<std::string>& plain = plainDesign;

struct RefusalCase {
  const char* name;
  std::vector<std::string> args;
  const char* reason;  // the form's own, without its padding
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

const RefusalCase refusals[] = {
    {"NegativeFrequency", with(plain, "--freq", "-1"), "Frequency must be positive."},
    {"ZeroFrequency", with(plain, "--freq", "0"), "Frequeny must be greater then zero."},
    {"FrequencyOutOfRange", with(plain, "--freq", "112000008"),
     "Frequency is out of design range."},
    {"NegativeInput", with(plain, "--vin", "-1"), "The input signal must be a positive value."},
    {"ZeroInput", with(plain, "--vin", "0"), "The input signal can not be 0."},
    {"InputAboveTheNe531nLimit", with(plain, "--vin", "42.5"),
     "Can not be greater then 42 volts pk-pk."},
    {"InputAboveTheOp42fzLimit", with(with(plain, "--freq", "5e6"), "--vin", "35.5"),
     "Can not be greater then 35 volts pk-pk."},
    {"NegativeSupply", with(plain, "--vcc", "-1"), "You must enter a positive value."},
    {"SupplyBelowTheRange", with(plain, "--vcc", "0"),
     "Supply voltage can not be less then 11 Vdc."},
    {"SupplyAboveTheRange", with(plain, "--vcc", "22.5"),
     "Supply voltage can not be more then 22 Vdc."},
    {"NegativeTriggerPoint", with(plain, "--trig", "-1"),
     "Trigger point must be a positive value."},
    {"ZeroTriggerPoint", with(plain, "--trig", "0"), "The trigger point can't be 0."},
    {"TriggerPointAboveHalfTheInput", with(plain, "--trig", "5.1"),
     "The trigger point can't be more then 5 volts."},
    // The form checks the frequency before the input signal.
    {"FirstFailureInTheFormsOrder", with(with(plain, "--freq", "-1"), "--vin", "-1"),
     "Frequency must be positive."},
};

class BatchRefusal : public ::testing::TestWithParam<RefusalCase> {};

INSTANTIATE_TEST_SUITE_P(FormChecks, BatchRefusal, ::testing::ValuesIn(refusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(BatchRefusal, EndsWithTheFormsReasonAndStatus2) {
  const Outcome outcome = runDesign(GetParam().args);
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.err, std::string("kelvoran-design: ") + GetParam().reason + "\n");
  EXPECT_EQ(outcome.out, "");
}

// The value an option is given in a command line.
std::string valueOf(const std::vector<std::string>& args, const std::string& option) {
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == option) return args[i + 1];
  }
  return "";
}

// The form, given the same values at its prompts, refuses the first of them
// with the same reason: the row above its first wait line, from column 14.
TEST_P(BatchRefusal, IsWhatTheFormAnswersToTheSameValues) {
  const std::vector<std::string>& args = GetParam().args;
  std::string script = args[0] == "inverting" ? "\n1\n" : "\n2\n";
  for (const char* option : {"--freq", "--vin", "--vcc", "--trig"}) {
    script += valueOf(args, option) + "\n";
  }
  Screens screens;
  ScriptedDevice device(screens, typed(script));
  DriveFolder drive(KELVORAN_BUNDLED_DRIVE_C);
  std::string answer;
  device.onWait = [&](const Screens& s, std::size_t) {
    for (int row = 2; row <= TextScreen::rowCount && answer.empty(); ++row) {
      const std::string text = s.text.rowText(row);
      if (text.find(" Press <ENTER> to try") == 13) {
        std::string reason = s.text.rowText(row - 1).substr(13, 54);
        reason.erase(0, reason.find_first_not_of(' '));
        reason.erase(reason.find_last_not_of(' ') + 1);
        answer = reason;
      }
    }
  };
  runProgram(screens, device, drive);
  EXPECT_EQ(answer, GetParam().reason);
}

TEST(BatchCommand, RefusesAWrongCommandLineWithTheUsage) {
  const std::vector<std::vector<std::string>> wrong = {
      {},
      {"sideways", "--freq", "1000", "--vin", "10", "--vcc", "15", "--trig", "2"},
      {"inverting", "--freq", "1000", "--vin", "10", "--vcc", "15"},
      {"inverting", "--freq", "1000", "--vin", "10", "--vcc", "15", "--trig", "2", "--bogus"},
      {"inverting", "inverting", "--freq", "1000", "--vin", "10", "--vcc", "15", "--trig", "2"},
      {"inverting", "--freq", "1000", "--vin", "10", "--vcc", "15", "--trig"},
  };
  for (const auto& args : wrong) {
    const Outcome outcome = runDesign(args);
    EXPECT_EQ(outcome.status, 2) << ::testing::PrintToString(args);
    EXPECT_NE(outcome.err.find("usage: kelvoran-design inverting|noninverting --freq HZ"),
              std::string::npos)
        << outcome.err;
  }
}

TEST(BatchCommand, PrintsTheResultsRowsAndTheCheck) {
  const Outcome outcome = runDesign(workedExample);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_TRUE(
      outcome.out.starts_with("YOLT - NONINVERTING SCHMITT TRIGGER OP-AMP\n"
                              "  R1      30.1 KΩ\n"
                              "  R2      162 KΩ\n"
                              "  IC1     OP-42FZ\n"
                              "  Vout    10.8 Vpk-pk\n"
                              "  Vin     2 Vpk-pk\n"
                              "  Vdd/ss +- 12 Volts\n"
                              "  Trig    1 Volts\n"
                              "  Freq     5 MHz\n"
                              "\n"
                              "═════════════ DESIGN CHECK ═════════════\n"))
      << outcome.out;
  EXPECT_NE(outcome.out.find("\n Trip      ±1.003 V\n"), std::string::npos) << outcome.out;
  EXPECT_NE(outcome.out.find("\n Best pair for 1 V:\n Current   33.22 µA\n"
                             " The nearest values 24.9 kΩ and 133 kΩ\n"
                             " trip at 1.011 V (+1.1 %): the best\n"
                             " pair is used.\n"),
            std::string::npos)
      << outcome.out;
}

TEST(BatchCommand, JsonReadsBackAsTheDesignAndItsCheck) {
  std::vector<std::string> args = workedExample;
  args.push_back("--json");
  const Outcome outcome = runDesign(args);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const nlohmann::json json = nlohmann::json::parse(outcome.out);
  EXPECT_EQ(json["trigger"], "noninverting");
  EXPECT_EQ(json["inputs"]["freq"], 5000000);
  EXPECT_EQ(json["inputs"]["tolerance"], 1);
  EXPECT_EQ(json["opAmp"]["ic1"], "OP-42FZ");
  EXPECT_EQ(json["opAmp"]["swingLimit"], 10.8);
  EXPECT_EQ(json["targets"]["r1"], 25000);
  EXPECT_EQ(json["targets"]["r2"], 135000);
  EXPECT_EQ(json["valueFile"], "C:\\KELVORAN\\1RESARY.DAT");
  EXPECT_EQ(json["standardValues"]["r1"], 30100);
  EXPECT_EQ(json["standardValues"]["r2"], 162000);
  EXPECT_EQ(json["swing"]["vout"], 10.8);
  // Worked out from the decimals shown: vsat is 5.4, not 5.400000095367432.
  EXPECT_EQ(json["swing"]["vsat"], 5.4);
  EXPECT_EQ(json["check"]["tripPoint"], 5.4 * 30100 / 162000);
  EXPECT_EQ(json["check"]["hysteresis"], 2 * (5.4 * 30100 / 162000));
  EXPECT_EQ(json["check"]["tolerance"], 0.01);
  EXPECT_DOUBLE_EQ(json["check"]["spread"]["low"].get<double>(),
                   5.4 * 30100 * 0.99 / (162000 * 1.01));
  EXPECT_EQ(json["check"]["opAmpSpreadIncluded"], false);
  const nlohmann::json& pair = json["check"]["bestPair"];
  EXPECT_EQ(pair["outcome"], "found");
  EXPECT_EQ(pair["r1"], 30100);
  EXPECT_EQ(pair["r2"], 162000);
  EXPECT_EQ(pair["tripPoint"], 5.4 * 30100 / 162000);
  EXPECT_EQ(pair["errorVolts"], 5.4 * 30100 / 162000 - 1);
  EXPECT_EQ(pair["current"], 1 / 30100.0);
  EXPECT_EQ(pair["sameAsDesign"], true);
  const nlohmann::json& nearest = json["check"]["nearestValues"];
  EXPECT_EQ(nearest["r1"], 24900);
  EXPECT_EQ(nearest["r2"], 133000);
  EXPECT_EQ(nearest["tripPoint"], 5.4 * 24900 / 133000);
  EXPECT_DOUBLE_EQ(nearest["errorPercent"].get<double>(), (5.4 * 24900 / 133000 - 1) * 100);
  EXPECT_EQ(json["notes"], nlohmann::json::array({"The nearest values 24.9 kΩ and 133 kΩ trip at "
                                                  "1.011 V (+1.1 %): the best pair is used."}));
}

TEST(BatchCommand, JsonKeepsTheBestPairsNoteWithTheOpAmpsFiguresGiven) {
  // The worked example with a figure of the command line's in the one check.
  // The open-loop gain leaves the trip points as they are: the nearest values
  // 24.9 k / 133 k still trip at 5.4 x 24.9 / 133 = 1.011 V. A source of
  // 1 k adds to R1: 5.4 x (24.9 + 1) / 133 = 1.052 V, +5.2 %, and the design
  // trips at 5.4 x (30.1 + 1) / 162 = 1.037 V.
  const struct {
    const char* option;
    const char* value;
    double nearestTrip, designTrip;
    const char* note;
  } cases[] = {
      {"--gain", "200000", 5.4 * 24900 / 133000, 5.4 * 30100 / 162000,
       "The nearest values 24.9 kΩ and 133 kΩ trip at 1.011 V (+1.1 %): the best pair is used."},
      {"--source-ohms", "1000", 5.4 * 25900 / 133000, 5.4 * 31100 / 162000,
       "The nearest values 24.9 kΩ and 133 kΩ trip at 1.052 V (+5.2 %): the best pair is used."},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = workedExample;
    args.insert(args.end(), {c.option, c.value, "--json"});
    const Outcome outcome = runDesign(args);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const nlohmann::json json = nlohmann::json::parse(outcome.out);
    EXPECT_EQ(json["standardValues"]["r1"], 30100) << c.option;
    EXPECT_EQ(json["standardValues"]["r2"], 162000) << c.option;
    EXPECT_DOUBLE_EQ(json["check"]["tripPoint"].get<double>(), c.designTrip) << c.option;
    const nlohmann::json& nearest = json["check"]["nearestValues"];
    ASSERT_TRUE(nearest.is_object()) << c.option << "\n" << outcome.out;
    EXPECT_EQ(nearest["r1"], 24900) << c.option;
    EXPECT_EQ(nearest["r2"], 133000) << c.option;
    EXPECT_DOUBLE_EQ(nearest["tripPoint"].get<double>(), c.nearestTrip) << c.option;
    EXPECT_EQ(json["notes"], nlohmann::json::array({c.note})) << c.option;
  }
}

TEST(BatchCommand, JsonNamesTheToleranceOfTheValueFileUsed) {
  const struct {
    const char* typed;  // nothing: the option left out
    int tolerance;
  } cases[] = {{nullptr, 1}, {"1", 1}, {"5", 5}, {"10", 10}};
  for (const auto& c : cases) {
    std::vector<std::string> args = plain;
    if (c.typed) args.insert(args.end(), {"--tolerance", c.typed});
    args.push_back("--json");
    const Outcome outcome = runDesign(args);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(nlohmann::json::parse(outcome.out)["inputs"]["tolerance"], c.tolerance)
        << (c.typed ? c.typed : "left out");
  }
}

TEST(BatchCommand, JsonCarriesTheWarnings) {
  // The trigger point at the input's peak: the best pair's trip point lies
  // a hair above it.
  std::vector<std::string> args = workedExample;
  args.push_back("--json");
  const Outcome outcome = runDesign(args);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const nlohmann::json json = nlohmann::json::parse(outcome.out);
  ASSERT_EQ(json["warnings"].size(), 1u);
  EXPECT_NE(json["warnings"][0].get<std::string>().find("the output never switches"),
            std::string::npos);
}

TEST(BatchCommand, JsonKeepsTheNearestValuesWithinTheTolerance) {
  // 1 kHz, 10 V pk-pk, 15 V, 2 V, 5 %: 300 k / 51 k trip at 14 x 51 / 351
  // = 2.034 V, +1.7 %.
  std::vector<std::string> args = plainDesign;
  args.insert(args.end(), {"--tolerance", "5", "--json"});
  const Outcome outcome = runDesign(args);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const nlohmann::json json = nlohmann::json::parse(outcome.out);
  EXPECT_EQ(json["standardValues"]["r1"], 300000);
  EXPECT_EQ(json["standardValues"]["r2"], 51000);
  EXPECT_TRUE(json["check"]["nearestValues"].is_null());
  EXPECT_EQ(json["notes"], nlohmann::json::array());
}

TEST(BatchCommand, JsonGivesNullForFiguresWithoutMeaning) {
  // A value file of 0 and 10 M only: both targets snap to 0 ohms, so the
  // noninverting trip points mean nothing, and no pair draws 20..80 uA.
  TemporaryFolder folder{"kelvoran-design"};
  fs::create_directories(folder.path / "KELVORAN");
  {
    std::ofstream file(folder.path / "KELVORAN" / "1RESARY.DAT", std::ios::binary);
    for (double value : {0.0, 1e7}) {
      auto bits = std::bit_cast<std::uint64_t>(value);
      for (int byte = 0; byte < 8; ++byte, bits >>= 8) file.put(static_cast<char>(bits & 0xFF));
    }
  }
  const Outcome outcome = runDesign({"noninverting", "--freq", "1000", "--vin", "10", "--vcc", "15",
                                     "--trig", "2", "--json", "--drive-c", folder.path.string()});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const nlohmann::json json = nlohmann::json::parse(outcome.out);
  EXPECT_EQ(json["standardValues"]["r2"], 0);
  EXPECT_TRUE(json["check"]["tripPoint"].is_null());
  EXPECT_TRUE(json["check"]["spread"].is_null());
  EXPECT_EQ(json["check"]["bestPair"]["outcome"], "noneInBand");
  EXPECT_EQ(json["check"]["bestPair"]["reason"],
            "No pair of the value file draws between 20 and 80 µA.");
  EXPECT_EQ(json["warnings"],
            nlohmann::json::array({"R1 is a resistor of 0 Ω.", "R2 is a resistor of 0 Ω.",
                                   "The trip points have no meaning: R2 is 0 Ω."}));
}

TEST(BatchCommand, PageIsThePixelsTheProgramShowsForTheSameDesign) {
  TemporaryFolder folder{"kelvoran-design"};
  const std::string png = (folder.path / "page.png").string();
  std::vector<std::string> args = workedExample;
  args.insert(args.end(), {"--page", png});
  const Outcome outcome = runDesign(args);
  ASSERT_EQ(outcome.status, 0) << outcome.err;

  // The program's page while the results panel waits for Enter.
  Screens screens;
  ScriptedDevice device(screens, typed("\n2\n5000000\n2\n12\n1\n1\n"));
  DriveFolder drive(KELVORAN_BUNDLED_DRIVE_C);
  Image shown;
  device.onWait = [&](const Screens& s, std::size_t) {
    if (s.pageShown()) shown = renderPage(s.page);
  };
  ASSERT_EQ(runProgram(screens, device, drive).reason, ProgramEnd::Reason::ScriptEnded);

  const std::optional<Image> written = readPng(png);
  ASSERT_TRUE(written);
  EXPECT_EQ(differingPixels(*written, shown), 0u);
}

TEST(BatchCommand, LoopIsAnSvgPictureWithBothLevelsAndFourArrows) {
  TemporaryFolder folder{"kelvoran-design"};
  const fs::path svg = folder.path / "loop.svg";
  std::vector<std::string> args = workedExample;
  args.insert(args.end(), {"--loop", svg.string()});
  ASSERT_EQ(runDesign(args).status, 0);
  const std::string picture = contents(svg);
  EXPECT_TRUE(picture.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
  EXPECT_TRUE(picture.ends_with("</svg>\n"));
  std::size_t arrows = 0;
  for (std::size_t at = 0; (at = picture.find("<polygon", at)) != std::string::npos; ++at) ++arrows;
  EXPECT_EQ(arrows, 4u);
  EXPECT_NE(picture.find("+1.003 V"), std::string::npos);
  EXPECT_NE(picture.find("-1.003 V"), std::string::npos);
}

TEST(BatchCommand, AMissingValueFolderEndsWith255AndTheFatalMessage) {
  TemporaryFolder folder{"kelvoran-design"};
  const std::string missing = (folder.path / "missing").string();
  std::vector<std::string> args = workedExample;
  args.insert(args.end(), {"--drive-c", missing});
  Outcome outcome = runDesign(args);
  EXPECT_EQ(outcome.status, 255);
  EXPECT_EQ(outcome.err, "Path not found in module KELVORAN at address 0003:0012\n");
  EXPECT_EQ(outcome.out, "");

  // Without --drive-c the program's own setting names the folder.
  outcome = runDesign(workedExample, {"KELVORAN_DRIVE_C=" + missing});
  EXPECT_EQ(outcome.status, 255);
  EXPECT_EQ(outcome.err, "Path not found in module KELVORAN at address 0003:0012\n");
}

TEST(BatchCommand, ReadsTheValueFilesOfTheFolderItIsGiven) {
  std::vector<std::string> args = workedExample;
  args.insert(args.end(), {"--drive-c", KELVORAN_BUNDLED_DRIVE_C});
  const Outcome outcome = runDesign(args, {"KELVORAN_DRIVE_C=/nowhere"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
}

TEST(BatchCommand, HelpAndVersion) {
  Outcome outcome = runDesign({"--help"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_TRUE(
      outcome.out.starts_with("usage: kelvoran-design inverting|noninverting --freq HZ "
                              "--vin VOLTS --vcc VOLTS\n"
                              "                       --trig VOLTS [--tolerance 1|5|10] "
                              "[--json] [--strict]\n"))
      << outcome.out;
  EXPECT_NE(outcome.out.find("\n  --page FILE.png           writes the result page as a PNG"),
            std::string::npos)
      << outcome.out;
  EXPECT_EQ(runDesign({"-h"}).out, outcome.out);
  // Help needs no design, nor a right one.
  EXPECT_EQ(runDesign({"sideways", "-h"}).out, outcome.out);

  outcome = runDesign({"--version"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_TRUE(outcome.out.starts_with("kelvoran-design ")) << outcome.out;
}

TEST(BatchCommand, AnOutputFileThatCannotBeWrittenEndsWith1) {
  std::vector<std::string> args = workedExample;
  args.insert(args.end(), {"--page", "/nonexistent-folder/page.png"});
  const Outcome outcome = runDesign(args);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "kelvoran-design: cannot write /nonexistent-folder/page.png: No such file or "
            "directory\n");
}

}  // namespace
}  // namespace kelvoran::testing
