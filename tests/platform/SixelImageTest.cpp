// The page's sixel images: small pages written out byte for byte, and whole
// pages and random ones read back by a strict decoder.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "PagePixelsRun.h"
#include "platform/terminal/SixelImage.h"
#include "tests/support/SixelDecoder.h"

namespace kelvoran::testing {
namespace {

struct ImageCase {
  const char* name;
  int width;
  int height;
  std::vector<std::uint8_t> colors;  // row by row
  // Scale, first row and number of rows, in that order, with the rows counted after scaling: {3,
  // 0, 9} covers the whole of a page three pixels high. Rows past the page's end are cut, so {1,
  // 0, 6} on a page of two rows gives an image two rows high.
  SixelBand band;
  // The size drawn, the registers used with their channels in per cent, then the bands. "$"
  // returns to the left edge to draw another colour over the same band, and "-" ends the band, the
  // last one too.
  std::string expected;  // between the introducer and the string terminator
};

void PrintTo(const ImageCase& c, std::ostream* os) {
  *os << c.name;
}

class SixelImages : public ::testing::TestWithParam<ImageCase> {};

TEST_P(SixelImages, AreWrittenExactly) {
  const ImageCase& c = GetParam();
  // The image takes its size from width and height, so a table entry with too few colours must
  // stop here before it is read past its end.
  ASSERT_EQ(c.colors.size(), static_cast<std::size_t>(c.width * c.height));
  // Text already in the string must survive, since the image is appended to it.
  std::string out = "before";
  appendSixelImage(out, {c.colors, c.width, c.height}, c.band);
  EXPECT_EQ(out, "before\x1bP0;1;0q" + c.expected + "\x1b\\");
}

std::vector<std::uint8_t> filled(int count, std::uint8_t color) {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(count), color);
}

// '~' draws all six rows of a band, 'F' its top three, 'w' its bottom three,
// 'B' its top two, 'N' its top four; '?' none.
INSTANTIATE_TEST_SUITE_P(
    Pages, SixelImages,
    ::testing::Values(
        ImageCase{
            "OneColourInOneRun", 5, 6, filled(30, 1), {1, 0, 6}, "\"1;1;5;6#1;2;0;0;67#1!5~-"},
        ImageCase{"ColourOfMostRunsDrawnWholeUnderTheOthers",
                  6,
                  6,
                  [] {
                    // Colour 1 has three runs in the row and 14 has two, so 1 is drawn across all
                    // six columns and 14 goes over it at columns 1 and 3. Its "?~?~" stops after
                    // the last column it needs.
                    std::vector<std::uint8_t> c;
                    for (int row = 0; row < 6; ++row) c.insert(c.end(), {1, 14, 1, 14, 1, 1});
                    return c;
                  }(),
                  {1, 0, 6},
                  "\"1;1;6;6#1;2;0;0;67#14;2;100;100;33#1!6~$#14?~?~-"},
        ImageCase{"RunsOfThreeWrittenOutLongerRepeated",
                  7,
                  6,
                  [] {
                    std::vector<std::uint8_t> c;
                    // Four columns are where a repeat begins to pay: "!3~" is as long as "~~~",
                    // while "!4~" is shorter than "~~~~".
                    for (int row = 0; row < 6; ++row) c.insert(c.end(), {0, 0, 0, 15, 15, 15, 15});
                    return c;
                  }(),
                  {1, 0, 6},
                  "\"1;1;7;6#0;2;0;0;0#15;2;100;100;100#15!7~$#0~~~-"},
        ImageCase{"ColoursOfABandEachFromItsLeftEdge",
                  2,
                  6,
                  {4, 4, 4, 4, 4, 4, 14, 14, 14, 14, 14, 14},
                  {1, 0, 6},
                  "\"1;1;2;6#4;2;67;0;0#14;2;100;100;33#14~~$#4FF-"},
        ImageCase{"GreysAtTheNearestPerCent",
                  2,
                  1,
                  {7, 8},
                  {1, 0, 1},
                  "\"1;1;2;1#7;2;67;67;67#8;2;33;33;33#8@@$#7@-"},
        ImageCase{"LastBandCutToTheRowsDrawn",
                  3,
                  8,
                  filled(24, 7),
                  {1, 0, 8},
                  "\"1;1;3;8#7;2;67;67;67#7~~~-#7BBB-"},
        ImageCase{"BandBelowThePageTop",
                  1,
                  12,
                  {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2},
                  {1, 6, 3},
                  "\"1;1;1;3#2;2;0;67;0#2F-"},
        ImageCase{"RowsPastThePageEndNotDrawn",
                  1,
                  2,
                  filled(2, 5),
                  {1, 0, 6},
                  "\"1;1;1;2#5;2;67;0;67#5B-"},
        ImageCase{"ScaleTwoDoublesColumnsAndRows",
                  2,
                  1,
                  {1, 2},
                  {2, 0, 2},
                  "\"1;1;4;2#1;2;0;0;67#2;2;0;67;0#2!4B$#1BB-"},
        ImageCase{"ScaleThreeAcrossTwoBands",
                  1,
                  3,
                  {1, 2, 3},
                  {3, 0, 9},
                  "\"1;1;3;9#1;2;0;0;67#2;2;0;67;0#3;2;0;67;67#1~~~$#2www-#3FFF-"},
        ImageCase{"ScaledRunsRepeated",
                  2,
                  1,
                  {9, 9},
                  {16, 0, 16},
                  "\"1;1;32;16#9;2;33;33;100#9!32~-#9!32~-#9!32N-"}),
    [](const ::testing::TestParamInfo<ImageCase>& info) { return std::string(info.param.name); });

// The percent of an 8-bit channel, as the decoded registers must hold it.
int percentOf(int channel) {
  // Adding 127, about half of 255, rounds to the nearest: 170 gives 17127 / 255 = 67, where plain
  // division would give 66. The ends stay exact, 0 at 0 and 255 at 100.
  return (channel * 100 + 127) / 255;
}

// Each register drawn in stands for its palette colour, and only those drawn
// in are defined.
void expectPaletteRegisters(const DecodedSixels& image) {
  // Fails both for a register defined and never drawn in and for one drawn in without a
  // definition.
  EXPECT_EQ(image.defined, image.drawn);
  for (int color : image.defined) {
    // Guards the palette index below. A failure leaves this helper only; the calling test goes on.
    ASSERT_LT(color, 16);
    const Rgb& rgb = standardPalette[static_cast<std::size_t>(color)];
    const std::array<int, 3> percent{percentOf(rgb.r), percentOf(rgb.g), percentOf(rgb.b)};
    EXPECT_EQ(image.registers[static_cast<std::size_t>(color)], percent) << "register " << color;
  }
}

TEST(SixelImageRoundTrip, WholeInvertingPageReadsBackAsThePage) {
  const Pixels page = pageAfter(designText());
  // pageAfter() returns no pixels if the program never waited with a page shown, so a run that
  // went astray stops here.
  ASSERT_EQ(page.size(), std::size_t{GraphicsPage::width * GraphicsPage::height});
  std::string out;
  appendSixelImage(out, {page, GraphicsPage::width, GraphicsPage::height},
                   {1, 0, GraphicsPage::height});
  const DecodedSixels image = decodeSixels(out);
  ASSERT_EQ(image.error, "");
  EXPECT_EQ(image.width, GraphicsPage::width);
  EXPECT_EQ(image.height, GraphicsPage::height);
  // The page is widened to int to match the type of the decoder's pixels.
  EXPECT_TRUE(std::vector<int>(page.begin(), page.end()) == image.pixels);
  expectPaletteRegisters(image);
  EXPECT_LT(out.size(), 14000u) << "no larger than chafa made it";
}

// Random pages of runs, at scales up to 16, from random rows: each pixel of
// the band is its page pixel, and nothing else is drawn.
TEST(SixelImageRoundTrip, RandomPagesReadBackAtEveryScale) {
  // A fixed seed, and plain remainders in place of the library's distributions, give the same
  // pages with every standard library, so a failing round can be run again.
  std::mt19937 random(18);
  for (int round = 0; round < 300; ++round) {
    const int width = 1 + static_cast<int>(random() % 24);
    const int height = 1 + static_cast<int>(random() % 20);
    const int colors = 1 + static_cast<int>(random() % 16);
    std::vector<std::uint8_t> page(static_cast<std::size_t>(width * height));
    std::uint8_t color = 0;
    for (std::uint8_t& pixel : page) {
      // The colour changes at one pixel in three at most on average, which makes runs, and these
      // may go on from the end of one row into the next.
      if (random() % 3 == 0) color = static_cast<std::uint8_t>(random() % colors);
      pixel = color;
    }
    const int scales[] = {1, 2, 3, 5, 16};
    const int scale = scales[random() % 5];
    // Counted in scaled rows, so the band may start inside a page pixel: at scale 5, top 7 is the
    // third of the five rows drawn for page row 1.
    const int top = static_cast<int>(random() % (height * scale));
    // From one row to seven more than are left below top, so some bands reach past the page's end.
    // With 2 rows left, rows is 1 to 9 and at most 2 are drawn.
    const int rows = 1 + static_cast<int>(random() % (height * scale - top + 7));
    SCOPED_TRACE("round " + std::to_string(round) + ": " + std::to_string(width) + "x" +
                 std::to_string(height) + " at scale " + std::to_string(scale) + ", rows " +
                 std::to_string(top) + "+" + std::to_string(rows));
    std::string out;
    appendSixelImage(out, {page, width, height}, {scale, top, rows});
    const DecodedSixels image = decodeSixels(out);
    ASSERT_EQ(image.error, "");
    const int drawn = std::min(rows, height * scale - top);
    ASSERT_EQ(image.width, width * scale);
    ASSERT_EQ(image.height, drawn);
    // Dividing by the scale leads back to the page pixel: at scale 5, top 7 and width 24, the
    // image's x 11, y 4 comes from row 11 / 5 = 2 and column 11 / 5 = 2, which is index 50. The
    // size checks above keep the index inside the decoded pixels.
    for (int y = 0; y < drawn; ++y)
      for (int x = 0; x < width * scale; ++x)
        ASSERT_EQ(image.pixels[static_cast<std::size_t>(y * width * scale + x)],
                  page[static_cast<std::size_t>((top + y) / scale * width + x / scale)])
            << "at " << x << "," << y;
    expectPaletteRegisters(image);
  }
}

}  // namespace
}  // namespace kelvoran::testing
