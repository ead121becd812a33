// What kelvoran-design makes of ngspice's output: the samples and the
// measurements read only where they are finite and in time order, the wave
// thinned to a fixed bound and drawn the same, ngspice's errors shown with
// their control characters made visible.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "batch/SpiceSimulation.h"
#include "batch/VisibleText.h"
#include "batch/WaveThinning.h"

namespace kelvoran::testing {
namespace {

struct SamplesCase {
  const char* name;
  std::string samples;
  std::size_t points;  // read; 0 with a refusal
  std::string refusal;
};

void PrintTo(const SamplesCase& c, std::ostream* os) {
  *os << c.name;
}

const SamplesCase samplesCases[] = {
    {"Plain", " 0.0e+00  0.0e+00 -1.4e+01\n 1.0e-06  3.1e-02 -1.4e+01\n", 2, ""},
    {"LinesOfNoSampleLeftOut", "\nwrdata\n0 0 1\nx 1 2\n1 1\n2 2 2\n", 2, ""},
    {"EqualTimes", "0 0 1\n1e-3 1 2\n1e-3 1 -2\n", 3, ""},
    {"TinyNumbersAreZero", "0 1e-400 1\n", 1, ""},
    {"Infinite", "0 0 1\n1 -inf 2\n", 0, "a number that is not finite: -inf"},
    {"NotANumber", "0 nan 1\n", 0, "a number that is not finite: nan"},
    {"BeyondADouble", "0 0 1e999\n", 0, "a number that is not finite: 1e999"},
    {"BeyondASingle", "0 0 -3.5e38\n", 0, "a number that is not finite: -3.5e38"},
    {"TheLargestSingle", "0 0 -3.4028234e38\n", 1, ""},
    {"BackInTime", "0 0 1\n2e-3 1 2\n1e-3 1 2\n", 0, "samples that go back in time, to 1e-3 s"},
    {"AControlCharacterInTheWord", "0 0 1\n1 inf\x1b[2J 2\n", 0,
     "a number that is not finite: inf\\x1b[2J"},
};

class Samples : public ::testing::TestWithParam<SamplesCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, Samples, ::testing::ValuesIn(samplesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(Samples, AreReadWhereFiniteAndInTimeOrderElseRefused) {
  if (GetParam().refusal.empty()) {
    const std::vector<WavePoint> wave = readWave(GetParam().samples);
    EXPECT_EQ(wave.size(), GetParam().points);
    return;
  }
  try {
    readWave(GetParam().samples);
    ADD_FAILURE() << "read without a refusal";
  } catch (const SimulatorOutputError& error) {
    EXPECT_EQ(error.what(), GetParam().refusal);
  }
}

TEST(Measurements, AreReadWhereFiniteAndAbsentWhereTheyFailed) {
  const Simulation simulation = readMeasurements(
      "tripup              =  1.989853e+00 at=  2.5e-04\n"
      "tripdown = failed\n"
      "voutmax = 1.4e+01\n");
  EXPECT_EQ(simulation.tripUp, 1.989853);
  EXPECT_FALSE(simulation.tripDown);
  EXPECT_EQ(simulation.voutMax, 14);
  for (const char* printout : {"tripup = inf\n", "voutmin = -nan\n", "delayup = 1e39\n"}) {
    EXPECT_THROW(readMeasurements(printout), SimulatorOutputError) << printout;
  }
}

// A wave of n samples over 2 ms: a 1 kHz sine in and an output that switches
// on it through a steep ramp, with a fast ripple whose extremes lie anywhere
// in a span.
std::vector<WavePoint> switchingWave(std::size_t n) {
  std::vector<WavePoint> wave;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = 2e-3 * static_cast<double>(i) / static_cast<double>(n - 1);
    const double vin = 5 * std::sin(2 * M_PI * 1000 * t + 0.3);  // its peaks inside spans
    const double vout =
        std::clamp(-1e6 * (vin - 2), -14.0, 14.0) + 0.3 * std::sin(0.7 * static_cast<double>(i));
    wave.push_back({t, vin, vout});
  }
  return wave;
}

using Extremes = std::pair<double, double>;  // the lowest and the highest

// The extremes of one trace over a span of time, by brute force.
Extremes extremes(const std::vector<WavePoint>& wave, double from, double to,
                  double WavePoint::*trace) {
  Extremes found{INFINITY, -INFINITY};
  for (const WavePoint& p : wave) {
    if (p.t >= from && p.t < to) {
      found = {std::min(found.first, p.*trace), std::max(found.second, p.*trace)};
    }
  }
  return found;
}

// The extremes of one trace in each of the columns of a picture, in one
// pass; the last sample belongs to the last column.
std::vector<Extremes> columnExtremes(const std::vector<WavePoint>& wave, int columns,
                                     double WavePoint::*trace) {
  std::vector<Extremes> found(static_cast<std::size_t>(columns), {INFINITY, -INFINITY});
  for (const WavePoint& p : wave) {
    const auto c = std::min(static_cast<std::size_t>(p.t / wave.back().t * columns),
                            static_cast<std::size_t>(columns - 1));
    found[c] = {std::min(found[c].first, p.*trace), std::max(found[c].second, p.*trace)};
  }
  return found;
}

TEST(WaveThinning, KeepsAFixedBoundOfTheSamplesThatDrawTheSameCurve) {
  for (const std::size_t n : {std::size_t{3}, std::size_t{80001}, std::size_t{3000000}}) {
    const std::vector<WavePoint> wave = switchingWave(n);
    const std::vector<WavePoint> thin = thinnedWave(wave);
    ASSERT_LE(thin.size(), 10 * waveSpans) << n;
    if (n <= 3) {
      EXPECT_EQ(thin.size(), n);
    }
    // Samples of the wave, in its order, the first and the last among them.
    std::size_t at = 0;
    for (const WavePoint& p : thin) {
      while (at < wave.size() && (wave[at].t != p.t || wave[at].vout != p.vout)) ++at;
      ASSERT_LT(at, wave.size()) << "a sample not in the wave at t " << p.t;
    }
    EXPECT_EQ(thin.front().t, wave.front().t);
    EXPECT_EQ(thin.back().t, wave.back().t);
    // In every column of a picture 380 wide both traces span what they did,
    // within a span on either side (a span may straddle the column's edge).
    constexpr int columns = 380;
    const double column = wave.back().t / columns, span = wave.back().t / waveSpans;
    for (double WavePoint::*trace : {&WavePoint::vin, &WavePoint::vout}) {
      const std::vector<Extremes> whole = columnExtremes(wave, columns, trace);
      for (int c = 0; c < columns; ++c) {
        const Extremes kept = extremes(thin, c * column - span, (c + 1) * column + span, trace);
        const Extremes& all = whole[static_cast<std::size_t>(c)];
        if (std::isinf(all.first)) continue;
        EXPECT_LE(kept.first, all.first) << "column " << c << " n " << n;
        EXPECT_GE(kept.second, all.second) << "column " << c << " n " << n;
      }
    }
  }
}

TEST(WaveThinning, KeepsTheSamplesAroundEachTurnOfTheOutput) {
  // The output turns where the input stands at 2 V: a picture finds the
  // input there between the two samples around the turn.
  const std::vector<WavePoint> thin = thinnedWave(switchingWave(80001));
  int turns = 0;
  for (std::size_t i = 1; i < thin.size(); ++i) {
    if ((thin[i - 1].vout < 0) == (thin[i].vout < 0)) continue;
    EXPECT_LT(thin[i].t - thin[i - 1].t, 2e-3 / 80000 * 1.5) << i;
    ++turns;
  }
  EXPECT_GE(turns, 2);
}

struct VisibleCase {
  const char* name;
  std::string text, shown;
};

void PrintTo(const VisibleCase& c, std::ostream* os) {
  *os << c.name;
}

const VisibleCase visibleCases[] = {
    {"PlainText", "Error: no such vector v(vout)", "Error: no such vector v(vout)"},
    {"ClearScreenAndTitle", "\x1b[2J\x1b]0;owned\x07", "\\x1b[2J\\x1b]0;owned\\x07"},
    {"TabReturnAndDelete", "a\tb\rc\x7f", "a\\x09b\\x0dc\\x7f"},
    {"PrintableUtf8", "12 \xc2\xb5s, 5 \xce\xa9, \xe2\x82\xac, \xf0\x9f\x98\x80",
     "12 \xc2\xb5s, 5 \xce\xa9, \xe2\x82\xac, \xf0\x9f\x98\x80"},
    {"C1ControlsInUtf8",
     "\xc2\x9b"
     "2J \xc2\x85",
     "\\xc2\\x9b"
     "2J \\xc2\\x85"},
    {"RawC1Byte",
     "\x9b"
     "2J",
     "\\x9b"
     "2J"},
    {"OverlongAndSurrogate", "\xc0\xaf \xed\xa0\x80", "\\xc0\\xaf \\xed\\xa0\\x80"},
    {"CutShort", "ab\xe2\x82", "ab\\xe2\\x82"},
};

class VisibleText : public ::testing::TestWithParam<VisibleCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, VisibleText, ::testing::ValuesIn(visibleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(VisibleText, ShowsEveryControlCharacterAsItsCode) {
  EXPECT_EQ(visibleText(GetParam().text), GetParam().shown);
}

}  // namespace
}  // namespace kelvoran::testing
