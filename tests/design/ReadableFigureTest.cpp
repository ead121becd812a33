// Figures as the reports and the side panel's own rows write them.
#include "design/ReadableFigure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "screen/Cp437.h"

namespace kelvoran {
namespace {

struct FigureCase {
  const char* name;
  double value;
  const char* unit;
  const char* written;  // UTF-8
};

void PrintTo(const FigureCase& c, std::ostream* os) {
  *os << c.name;
}

const FigureCase figureCases[] = {
    {"LeadingZero", 0.468, "V", "0.468 V"},
    {"TenthOfTheUnit", 0.1, "V", "0.1 V"},
    {"BelowATenth", 0.0999, "V", "99.9 mV"},
    {"BelowATenthOfAPrefix", 0.000468, "A", "468 µA"},
    {"Milli", -0.0319, "V", "-31.9 mV"},
    {"Nano", 31.8e-9, "s", "31.8 ns"},
    {"MicroSign", 45e-6, "A", "45 µA"},
    {"OhmSign", 270000, "\xEA", "270 kΩ"},
    {"Mega", 4.7e6, "Hz", "4.7 MHz"},
    {"Giga", 1.5e9, "Hz", "1.5 GHz"},
    {"Pico", 3.3e-12, "F", "3.3 pF"},
    {"FourFigures", 1.0109774, "V", "1.011 V"},
    {"RoundsUpToTheNextPrefix", 999.96, "V", "1 kV"},
    {"RoundsUpWithinItsPrefix", 0.0099996, "V", "10 mV"},
    {"ExactThousandth", 1e-3, "V", "1 mV"},
    {"Zero", 0, "V", "0 V"},
    {"NegativeZero", -0.0, "V", "0 V"},
    {"BelowPico", 1e-13, "V", "0.1 pV"},
    {"BeyondGiga", 2.5e12, "Hz", "2500 GHz"},
    {"NoUnitNoPrefix", 60000, "", "60000"},
    {"NoUnitSmall", -0.052, "", "-0.052"},
    {"NoUnitFourFigures", 0.00123456, "", "0.001235"},
    {"NoUnitLarge", 1234567, "", "1235000"},
    {"NotANumber", std::nan(""), "V", "unknown"},
    {"Infinite", std::numeric_limits<double>::infinity(), "V", "infinite"},
};

class ReadableFigure : public ::testing::TestWithParam<FigureCase> {};

INSTANTIATE_TEST_SUITE_P(Figures, ReadableFigure, ::testing::ValuesIn(figureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ReadableFigure, HasALeadingZeroAPrefixAndAtMostFourFigures) {
  const FigureCase& c = GetParam();
  EXPECT_EQ(cp437ToUtf8(readableFigure(c.value, c.unit)), c.written);
}

}  // namespace
}  // namespace kelvoran
