// kelvoran-design's command line as a script types it: values as numbers
// with an SI prefix or refused by name, the end of the options, standard
// output as a file, and --strict.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "DesignCommand.h"
#include "platform/image/Image.h"
#include "screen/NumberFormat.h"
#include "tests/support/TemporaryFolder.h"

namespace kelvoran::testing {
namespace {

// A plain design with one option's value replaced or added.
std::vector<std::string> withValue(const std::string& option, const std::string& value) {
  std::vector<std::string> args = plainDesign;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == option) {
      args[i + 1] = value;
      return args;
    }
  }
  args.insert(args.end(), {option, value});
  return args;
}

struct ValueCase {
  const char* name;
  const char* option;
  const char* value;
  std::optional<double> number;  // nothing: refused
};

void PrintTo(const ValueCase& c, std::ostream* os) {
  *os << c.name;
}

const ValueCase values[] = {
    // The form's own syntax.
    {"Plain", "--freq", "1000", 1000},
    {"Exponent", "--freq", "1e3", 1000},
    {"ExponentD", "--freq", "1D3", 1000},
    {"BlanksInside", "--freq", "1 000", 1000},
    {"Hexadecimal", "--freq", "&H3E8", 1000},
    {"Signed", "--freq", "+1000", 1000},
    {"PointFirst", "--trig", ".5", 0.5},
    // One SI prefix after it.
    {"Kilo", "--freq", "1k", 1000},
    {"KiloAfterABlank", "--freq", " 1 k ", 1000},
    {"KiloAfterPoint", "--freq", ".5k", 500},
    {"KiloAfterExponent", "--freq", "1e-3k", 1},
    {"Mega", "--freq", "2.2M", 2200000},
    {"Giga", "--freq", "0.001G", 1000000},
    {"Milli", "--trig", "500m", 0.5},
    {"MilliAsTheWholeVolt", "--vcc", "15000m", 15},
    {"MicroAsU", "--trig", "500000u", 0.5},
    {"MicroSign", "--trig", "500000\xc2\xb5", 0.5},
    {"GreekMu", "--trig", "500000\xce\xbc", 0.5},
    {"Nano", "--trig", "5e8n", 0.5},
    {"Pico", "--trig", "5e11p", 0.5},
    {"KiloOnTheInput", "--vin", "0.01k", 10},
    {"Tolerance", "--tolerance", "5", 5},
    // Anything else.
    {"PrefixFollowedByMore", "--freq", "1kx", std::nullopt},
    {"Comma", "--freq", "1,5", std::nullopt},
    {"Letters", "--freq", "abc", std::nullopt},
    {"Empty", "--freq", "", std::nullopt},
    {"PrefixAlone", "--freq", "k", std::nullopt},
    {"TwoPrefixes", "--freq", "1kk", std::nullopt},
    {"CapitalK", "--freq", "1K", std::nullopt},
    {"SecondPoint", "--freq", "1.2.3", std::nullopt},
    {"PerCent", "--tolerance", "5%", std::nullopt},
    {"EmptyTolerance", "--tolerance", "", std::nullopt},
    {"CLikeHexadecimal", "--vin", "0x10", std::nullopt},
    {"MenuLetterFirst", "--vcc", "m20", std::nullopt},
    {"SignAlone", "--trig", "-", std::nullopt},
    {"BlankAlone", "--trig", " ", std::nullopt},
    {"Quoted", "--trig", "\"2\"", std::nullopt},
};

class OptionValue : public ::testing::TestWithParam<ValueCase> {};

INSTANTIATE_TEST_SUITE_P(Values, OptionValue, ::testing::ValuesIn(values),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(OptionValue, IsTheNumberItDenotesOrRefusedByName) {
  const ValueCase& c = GetParam();
  std::vector<std::string> args = withValue(c.option, c.value);
  args.push_back("--json");
  const Outcome outcome = runDesign(args);
  if (!c.number) {
    EXPECT_EQ(outcome.status, 2);
    const std::string first = std::string("kelvoran-design: ") + c.option +
                              " takes a number such as 1000, 2.2e6 or 4.7k, not \"" + c.value +
                              "\"\n";
    EXPECT_EQ(outcome.err.substr(0, first.size()), first);
    EXPECT_NE(outcome.err.find("\nusage: kelvoran-design"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    return;
  }
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const nlohmann::json json = nlohmann::json::parse(outcome.out);
  const std::string field = std::string(c.option).substr(2);
  EXPECT_EQ(static_cast<float>(json["inputs"][field].get<double>()), toSingle(*c.number));
}

TEST(CommandLine, AValueWithAPrefixStillMeetsTheFormsChecks) {
  Outcome outcome = runDesign(withValue("--freq", "-1k"));
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.err, "kelvoran-design: Frequency must be positive.\n");
  outcome = runDesign(withValue("--freq", "200M"));
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.err, "kelvoran-design: Frequency is out of design range.\n");
  // The value written into the option's own argument.
  outcome = runDesign({"inverting", "--freq=1kx", "--vin", "10", "--vcc", "15", "--trig", "2"});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_TRUE(outcome.err.starts_with("kelvoran-design: --freq takes a number")) << outcome.err;
}

// Options whose numbers are bounded name themselves and what they take.
TEST(CommandLine, ABoundedOptionRefusesANumberOutsideItsRangeByName) {
  const struct {
    const char* option;
    const char* value;
    const char* takes;
  } cases[] = {
      {"--tolerance", "7.5", "1, 5 or 10"},      {"--tolerance", "0", "1, 5 or 10"},
      {"--tolerance", "5.0001", "1, 5 or 10"},   {"--gain", "0", "a number above 0"},
      {"--gbw", "-10M", "a number above 0"},     {"--slew", "0", "a number above 0"},
      {"--rout", "-1", "a number of 0 or more"}, {"--source-ohms", "-50", "a number of 0 or more"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = runDesign(withValue(c.option, c.value));
    EXPECT_EQ(outcome.status, 2) << c.option << " " << c.value;
    const std::string first = std::string("kelvoran-design: ") + c.option + " takes " + c.takes +
                              ", not \"" + c.value + "\"\n";
    EXPECT_TRUE(outcome.err.starts_with(first)) << outcome.err;
    EXPECT_EQ(outcome.out, "");
  }
}

TEST(CommandLine, TheOpAmpsFiguresGivenReplaceItsOwnAndAreNamed) {
  std::vector<std::string> args = plainDesign;
  args.insert(args.end(),
              {"--gbw", "10M", "--slew", "35M", "--rout", "0", "--offset", "-2m", "--json"});
  const Outcome outcome = runDesign(args);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const nlohmann::json json = nlohmann::json::parse(outcome.out);
  // The NE531N's own gain and bias stay.
  EXPECT_EQ(json["opAmp"]["dynamics"], (nlohmann::json{{"openLoopGain", 60000},
                                                       {"gainBandwidth", 1e7},
                                                       {"slewRate", 3.5e7},
                                                       {"outputResistance", 0},
                                                       {"inputOffset", -0.002},
                                                       {"inputBias", 4e-7}}));
  EXPECT_EQ(json["opAmp"]["dynamicsGiven"],
            (nlohmann::json{"gainBandwidth", "slewRate", "outputResistance", "inputOffset"}));

  args.pop_back();
  const Outcome text = runDesign(args);
  EXPECT_NE(text.out.find(" Gain 60000, gain-bandwidth 10 MHz (given),\n"
                          " slew rate 35 V/µs (given), output resistance 0 Ω (given),\n"
                          " input offset -2 mV (given), input bias 400 nA\n"),
            std::string::npos)
      << text.out;
}

TEST(CommandLine, TwoDashesEndTheOptions) {
  std::vector<std::string> args(plainDesign.begin() + 1, plainDesign.end());
  args.insert(args.end(), {"--", "noninverting"});
  Outcome outcome = runDesign(args);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_TRUE(outcome.out.starts_with("YOLT - NONINVERTING")) << outcome.out;

  args = plainDesign;
  args.insert(args.end(), {"--", "--json"});
  outcome = runDesign(args);
  EXPECT_EQ(outcome.status, 2);
  EXPECT_TRUE(outcome.err.starts_with("kelvoran-design: one trigger type only: --json\n"))
      << outcome.err;
}

TEST(CommandLine, AFileOfADashIsStandardOutputInPlaceOfTheReport) {
  std::vector<std::string> args = plainDesign;
  args.insert(args.end(), {"--loop", "-"});
  Outcome outcome = runDesign(args);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_TRUE(outcome.out.starts_with("<svg xmlns=")) << outcome.out;
  EXPECT_TRUE(outcome.out.ends_with("</svg>\n"));

  TemporaryFolder folder{"kelvoran-design"};
  args = plainDesign;
  args.insert(args.end(), {"--page", "-", "--loop", (folder.path / "loop.svg").string()});
  outcome = runDesign(args);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::filesystem::path png = folder.path / "page.png";
  { std::ofstream(png, std::ios::binary) << outcome.out; }
  const std::optional<Image> page = readPng(png.string());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->width, 640);
  EXPECT_TRUE(contents(folder.path / "loop.svg").starts_with("<svg"));
}

TEST(CommandLine, StrictEndsWith3WhereTheCheckWarns) {
  // At the input's peak, the 10 % spread can take the trip point above it.
  const std::vector<std::vector<std::string>> designs = {
      plainDesign,
      {"inverting", "--freq", "1000", "--vin", "10", "--vcc", "15", "--trig", "5", "--tolerance",
       "10"},
  };
  bool warned = false;
  for (std::vector<std::string> args : designs) {
    args.push_back("--json");
    const Outcome lenient = runDesign(args);
    ASSERT_EQ(lenient.status, 0) << lenient.err;
    args.push_back("--strict");
    const Outcome strict = runDesign(args);
    const bool warns = !nlohmann::json::parse(lenient.out)["warnings"].empty();
    EXPECT_EQ(strict.status, warns ? 3 : 0) << ::testing::PrintToString(args);
    EXPECT_EQ(strict.out, lenient.out);  // the report is written all the same
    EXPECT_EQ(strict.err, "");
    warned = warned || warns;
  }
  EXPECT_TRUE(warned) << "no design above warns: choose one that does";
}

}  // namespace
}  // namespace kelvoran::testing
