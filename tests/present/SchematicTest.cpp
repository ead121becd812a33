// The schematics' pixels: what every trigger type's page has in common (its
// frame, its value box, the same page for any design), and the hand-read
// details of each circuit's drawing.
#include <gtest/gtest.h>

#include <map>

#include "tests/support/PagePixels.h"
#include "tests/support/PageRun.h"
#include "tests/support/TriggerKindCases.h"

namespace kelvoran::testing {
namespace {

// The colours the schematics use.
constexpr int black = 0;
constexpr int blue = 1;
constexpr int white = 15;

class EachSchematic : public ::testing::TestWithParam<const TriggerKind*> {
 protected:
  EachSchematic() : run(plainDesign(GetParam()->menuChoice)) { run.drawSchematic(); }
  int at(int x, int y) const { return run.page().pixel(x, y); }
  PageRun run;
};

INSTANTIATE_TEST_SUITE_P(Schematics, EachSchematic, ::testing::ValuesIn(everyTriggerKind()),
                         triggerKindCaseName);

TEST_P(EachSchematic, OpensThePageWithAWhiteFrameFilledBlue) {
  EXPECT_TRUE(run.screens->pageShown());
  for (int x = 1; x <= 638; ++x) {
    ASSERT_EQ(at(x, 16), white) << "top side at x " << x;
    ASSERT_EQ(at(x, 463), white) << "bottom side at x " << x;
  }
  for (int y = 16; y <= 463; ++y) {
    ASSERT_EQ(at(1, y), white) << "left side at y " << y;
    ASSERT_EQ(at(638, y), white) << "right side at y " << y;
    ASSERT_EQ(at(0, y), black) << "left of the frame at y " << y;
    ASSERT_EQ(at(639, y), black) << "right of the frame at y " << y;
  }
  // Corners of the inside and open areas away from the circuit.
  for (auto [x, y] : {std::pair{2, 17}, {637, 17}, {2, 462}, {637, 462}, {600, 30}, {400, 440}}) {
    EXPECT_EQ(at(x, y), blue) << x << "," << y;
  }
}

TEST_P(EachSchematic, TextRowsOneAndThirtyStayBlack) {
  for (int x = 0; x < GraphicsPage::width; ++x) {
    for (int y : {0, 15, 464, 479}) ASSERT_EQ(at(x, y), black) << x << "," << y;
  }
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < GraphicsPage::width; ++x) {
      ASSERT_EQ(at(x, y), black) << x << "," << y;
      ASSERT_EQ(at(x, 464 + y), black) << x << "," << 464 + y;
    }
  }
}

TEST_P(EachSchematic, ValueBoxIsBlackWithWhiteOutlineAndDivider) {
  for (int x = 8; x <= 180; ++x) {
    ASSERT_EQ(at(x, 280), white) << "top at x " << x;
    ASSERT_EQ(at(x, 420), white) << "bottom at x " << x;
    ASSERT_EQ(at(x, 279), blue) << "above at x " << x;
    ASSERT_EQ(at(x, 421), blue) << "below at x " << x;
  }
  for (int y = 280; y <= 420; ++y) {
    ASSERT_EQ(at(8, y), white) << "left at y " << y;
    ASSERT_EQ(at(180, y), white) << "right at y " << y;
    ASSERT_EQ(at(65, y), white) << "divider at y " << y;
    ASSERT_EQ(at(7, y), blue) << "left of the box at y " << y;
    ASSERT_EQ(at(181, y), blue) << "right of the box at y " << y;
  }
  for (int y = 281; y <= 419; ++y) {
    for (int x = 9; x <= 179; ++x) {
      if (x == 65) continue;
      ASSERT_EQ(at(x, y), black) << x << "," << y;
    }
  }
}

TEST_P(EachSchematic, TwoDifferentDesignsGiveTheSamePage) {
  DesignRecord other;
  other.selection = GetParam()->menuChoice;
  other.ic1 = "OP-42FZ";
  other.freq = 50000000;
  other.vin = 3;
  other.vcc = 6;
  other.trig = -1;
  other.r1 = 100;
  other.r2 = 1e7f;
  PageRun second(other);
  second.drawSchematic();
  EXPECT_TRUE(pixelsOf(run.page()) == pixelsOf(second.page()));
}

TEST_P(EachSchematic, DrawsNothingWhenTheUserWentBackToTheMenu) {
  DesignRecord record = plainDesign(GetParam()->menuChoice);
  record.menuFlag = "TRUE";
  PageRun back(record);
  back.screens->text.moveCursor(12, 30);
  back.screens->text.printText("form", false);
  const std::uint64_t textRevision = back.screens->text.revision();
  back.drawSchematic();
  EXPECT_FALSE(back.screens->pageShown());
  EXPECT_EQ(back.screens->text.revision(), textRevision);
  EXPECT_EQ(back.page().revision(), 0u);
  for (std::uint8_t p : back.page().pixels()) ASSERT_EQ(p, black);
}

// Checks a horizontal bar of `width` white pixels centred on x at y, with
// blue on both sides of it.
void expectBar(const GraphicsPage& page, int centre, int y, int width) {
  const int half = width / 2;
  for (int x = centre - half; x <= centre + half; ++x) {
    EXPECT_EQ(page.pixel(x, y), white) << "bar at y " << y << ", x " << x;
  }
  EXPECT_EQ(page.pixel(centre - half - 1, y), blue) << "left of the bar at y " << y;
  EXPECT_EQ(page.pixel(centre + half + 1, y), blue) << "right of the bar at y " << y;
}

// Where each circuit's ground symbol stands, read off its drawing by hand:
// the column of its lead and bars, the rows its lead comes down, the top
// bar's row.
struct GroundSymbol {
  int x;
  int leadTop;
  int topBar;
};
const std::map<std::string_view, GroundSymbol> groundSymbols{
    {"inverting", {.x = 425, .leadTop = 317, .topBar = 337}},
    {"noninverting", {.x = 279, .leadTop = 215, .topBar = 290}},
};

TEST_P(EachSchematic, GroundBarsAre21And15And9PixelsWideBelowTheirLead) {
  const auto found = groundSymbols.find(GetParam()->name);
  ASSERT_NE(found, groundSymbols.end()) << "no ground symbol is written down for this type";
  const GroundSymbol& ground = found->second;
  for (int y = ground.leadTop; y <= ground.topBar; ++y)
    EXPECT_EQ(at(ground.x, y), white) << "ground lead at y " << y;
  expectBar(run.page(), ground.x, ground.topBar, 21);
  expectBar(run.page(), ground.x, ground.topBar + 5, 15);
  expectBar(run.page(), ground.x, ground.topBar + 10, 9);
}

struct InvertingSchematic : ::testing::Test {
  InvertingSchematic() { run.drawSchematic(); }
  int at(int x, int y) const { return run.page().pixel(x, y); }
  PageRun run{plainDesign(1)};
};

TEST_F(InvertingSchematic, ResistorPathsRunFromTheOutputJunctionToTheGroundBar) {
  // The zigzag corners of R1 and R2 and the leads between them.
  for (int top : {177, 257}) {
    for (auto [dx, dy] :
         {std::pair{0, 0}, {5, 5}, {-5, 15}, {5, 25}, {-5, 35}, {5, 45}, {-5, 55}, {0, 60}}) {
      EXPECT_EQ(at(425 + dx, top + dy), white) << "corner " << 425 + dx << "," << top + dy;
    }
  }
  for (int y = 237; y <= 257; ++y) EXPECT_EQ(at(425, y), white) << "lead at y " << y;
  // The last path comes down from (425, 317) and stops on the top bar.
  for (int y = 317; y <= 337; ++y) EXPECT_EQ(at(425, y), white) << "lead at y " << y;
  for (int y = 338; y <= 341; ++y) EXPECT_EQ(at(425, y), blue) << "below the top bar at y " << y;
}

TEST_F(InvertingSchematic, LabelCellsCoverTheDrawingBesideTheGlyph) {
  // The "4" cell (x 368-375, y 160-175) lies across the triangle's lower
  // side: inside it only the glyph shows; just left of it the side is drawn.
  const CellReading four = readCell(run.page(), 11, 47);
  EXPECT_EQ(four.code, '4');
  EXPECT_EQ(four.ink, white);
  EXPECT_TRUE(at(366, 161) == white || at(366, 162) == white);
  EXPECT_EQ(pageText(run.page(), 5, 44, 4), "+Vcc");
  EXPECT_EQ(pageText(run.page(), 10, 43, 3), "IC1");
  EXPECT_EQ(pageText(run.page(), 8, 42, 1), "-");
  EXPECT_EQ(pageText(run.page(), 11, 42, 1), "+");
}

struct NoninvertingSchematic : ::testing::Test {
  NoninvertingSchematic() { run.drawSchematic(); }
  int at(int x, int y) const { return run.page().pixel(x, y); }
  PageRun run{plainDesign(2)};
};

TEST_F(NoninvertingSchematic, FeedbackPathEndsOnePixelBelowTheInputJunction) {
  // Inside the junction's ring only the two paths set pixels: the feedback
  // lead coming down x 280 to y 171 and the input lead along y 170.
  for (int y = 67; y <= 171; ++y) EXPECT_EQ(at(280, y), white) << "feedback lead at y " << y;
  EXPECT_EQ(at(279, 171), blue);
  EXPECT_EQ(at(281, 171), blue);
  // The top corner and the R2 zigzag along y 67.
  for (auto [x, y] : {std::pair{440, 67}, {390, 67}, {385, 62}, {375, 72}, {335, 72}, {330, 67}}) {
    EXPECT_EQ(at(x, y), white) << x << "," << y;
  }
}

TEST_F(NoninvertingSchematic, InputPathEndsBesideTheVinTerminal) {
  for (int x = 129; x <= 179; ++x) EXPECT_EQ(at(x, 170), white) << "input lead at x " << x;
  // The terminal's ring at x 128; its inside stays blue.
  EXPECT_EQ(at(128, 170), white);
  EXPECT_EQ(at(127, 170), blue);
  EXPECT_EQ(at(125, 170), blue);
}

TEST_F(NoninvertingSchematic, VeeLabelCoversTheBottomOfTheSupplyTerminal) {
  // The ring of (360, 253) reaches y 256, the top pixel row of the label's
  // cells; there only the glyphs show.
  EXPECT_EQ(pageText(run.page(), 17, 44, 4), "-Vee");
  for (int column = 44; column <= 47; ++column) {
    EXPECT_EQ(readCell(run.page(), 17, column).ink, white) << "column " << column;
  }
  EXPECT_EQ(at(360, 250), white);
  EXPECT_EQ(at(360, 253), blue);
}

}  // namespace
}  // namespace kelvoran::testing
