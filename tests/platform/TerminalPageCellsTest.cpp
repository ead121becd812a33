// The graphics page in terminal cells, traced from its sketch: lines join by
// their arms, slants and rings are their symbols, texts stay text and fills
// are the cells' background; both result pages read as their circuits.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/terminal/LineSymbols.h"
#include "platform/terminal/PageCells.h"
#include "platform/terminal/SketchTrace.h"
#include "platform/terminal/TerminalGlyphs.h"
#include "platform/terminal/TerminalPainter.h"
#include "present/DrawingStep.h"
#include "screen/Cp437.h"
#include "tests/support/LooseArms.h"
#include "tests/support/PageCellPrinter.h"
#include "tests/support/PageRun.h"

namespace kelvoran {
namespace {

// The cells as lines of text, trailing blanks kept.
std::string cellText(const std::vector<PageCell>& cells, int columns) {
  std::string out;
  for (std::size_t at = 0; at < cells.size(); ++at) {
    const PageCell& cell = cells[at];
    appendUtf8(out, cell.symbol ? cell.symbol : cp437ToUnicode(cell.code));
    if ((at + 1) % columns == 0) out += '\n';
  }
  return out;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct SchematicCase {
  const char* name;
  int selection;
  int scale;
};

void PrintTo(const SchematicCase& c, std::ostream* os) {
  *os << c.name;
}

class TracedResultPage : public ::testing::TestWithParam<SchematicCase> {};

// Both result pages, waiting at their prompt, as the text a person reads.
TEST_P(TracedResultPage, ReadsAsItsCircuit) {
  const SchematicCase& c = GetParam();
  testing::PageRun run(testing::plainDesign(c.selection));
  run.drawSchematic();
  ASSERT_FALSE(run.showPanel());
  PageCells cells;
  const std::string text = cellText(cells.render(run.page(), c.scale), 80 * c.scale);
  const std::string golden = std::string(KELVORAN_TEST_DATA) + "/" + c.name + ".txt";
  if (text != readFile(golden)) {
    const std::string written = ::testing::TempDir() + c.name + ".txt";
    std::ofstream(written) << text;
    ADD_FAILURE() << "the cells differ from " << golden << "; they are in " << written << "\n"
                  << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Schematics, TracedResultPage,
                         ::testing::Values(SchematicCase{"inverting-80x30", 1, 1},
                                           SchematicCase{"noninverting-80x30", 2, 1},
                                           SchematicCase{"inverting-160x60", 1, 2},
                                           SchematicCase{"noninverting-160x60", 2, 2}),
                         [](const ::testing::TestParamInfo<SchematicCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

// The middle pixel of a page cell (row and column from 0) at one terminal
// cell a page cell.
SketchPoint middle(int row, int column) {
  return {column * 8 + 4, row * 16 + 8};
}

SketchLine line(SketchPoint from, SketchPoint to) {
  return {from, to, 15};
}

struct JoinCase {
  const char* name;
  std::vector<SketchLine> lines;
  std::vector<SketchRing> rings;
  int top;  // the traced cells compared, from this row and column on
  int left;
  std::vector<std::string> cells;
};

void PrintTo(const JoinCase& c, std::ostream* os) {
  *os << c.name;
}

class TracedJoins : public ::testing::TestWithParam<JoinCase> {};

// Lines that cross, touch and end, as the cells show them.
TEST_P(TracedJoins, CellsTakeTheSymbolOfTheirArms) {
  const JoinCase& c = GetParam();
  PageSketch sketch;
  sketch.lines = c.lines;
  sketch.rings = c.rings;
  SketchTrace trace(1);
  trace.trace(sketch);
  for (std::size_t r = 0; r < c.cells.size(); ++r) {
    std::string row;
    const int width =
        static_cast<int>(std::count_if(c.cells[r].begin(), c.cells[r].end(), [](char ch) {
          return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
        }));
    for (int column = 0; column < width; ++column) {
      const char32_t symbol = trace.at(c.top + static_cast<int>(r), c.left + column).symbol();
      appendUtf8(row, symbol ? symbol : U' ');
    }
    EXPECT_EQ(row, c.cells[r]) << "row " << r;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TracedJoins,
    ::testing::Values(
        JoinCase{"Crossing",
                 {line(middle(2, 0), middle(2, 6)), line(middle(0, 3), middle(4, 3))},
                 {},
                 0,
                 0,
                 {"   ╷   ", "   │   ", "╶──┼──╴", "   │   ", "   ╵   "}},
        JoinCase{"EndingOnAnother",
                 {line(middle(0, 1), middle(4, 1)), line(middle(2, 1), middle(2, 5)),
                  line(middle(4, 6), middle(0, 6)), line(middle(3, 3), middle(3, 6))},
                 {},
                 0,
                 0,
                 {" ╷    ╷", " │    │", " ├───╴│", " │ ╶──┤", " ╵    ╵"}},
        JoinCase{"FromAboveAndBelow",
                 {line(middle(2, 0), middle(2, 6)), line(middle(0, 2), middle(2, 2)),
                  line(middle(4, 4), middle(2, 4))},
                 {},
                 0,
                 0,
                 {"  ╷    ", "  │    ", "╶─┴─┬─╴", "    │  ", "    ╵  "}},
        JoinCase{"TouchingAtTheirEnds",
                 {line(middle(0, 0), middle(0, 4)), line(middle(0, 4), middle(2, 4)),
                  line(middle(2, 4), middle(2, 0)), line(middle(2, 0), middle(0, 0))},
                 {},
                 0,
                 0,
                 {"┌───┐", "│   │", "└───┘"}},
        // Pixels apart but in one row of cells: one line.
        JoinCase{"OneCellApart",
                 {line({0, 34}, {40, 34}), line({8, 44}, {30, 44})},
                 {},
                 2,
                 0,
                 {"╶────╴"}},
        JoinCase{"IntoRingAndThroughDot",
                 {line({middle(1, 0).x + 3, middle(1, 0).y}, middle(1, 6))},
                 {{middle(1, 0), 3, 15}, {middle(1, 3), 2, 15}},
                 1,
                 0,
                 {"○──●──╴"}},
        JoinCase{"SlantBetweenLeads",
                 {line(middle(0, 0), middle(0, 2)), line(middle(0, 2), middle(2, 4)),
                  line(middle(2, 4), middle(2, 6))},
                 {},
                 0,
                 0,
                 {"╶─╴    ", "   ╲   ", "    ╶─╴"}},
        JoinCase{"ShallowSlantFromACorner",
                 {line(middle(0, 0), middle(2, 6)), line(middle(0, 0), middle(4, 0)),
                  line(middle(4, 0), middle(2, 6))},
                 {},
                 0,
                 0,
                 {"┌╲     ", "│ ╶─╲  ", "│    ╶╴", "│ ╶─╱  ", "└╱     "}},
        // Lines that run off the page end at its edge, however far they go.
        JoinCase{"OffThePageToTheRight",
                 {line(middle(1, 76), {2000000000, 24}), line({636, -2000000000}, {636, 40})},
                 {},
                 0,
                 76,
                 {"   ╷", "╶──┤", "   ╵"}},
        JoinCase{
            "OffThePageToTheLeft", {line({-2000000000, 24}, middle(1, 3))}, {}, 1, 0, {"╶──╴"}},
        // The triangle's side and the supply lead that stops a pixel short
        // of it: the lead goes on into the side's cell.
        JoinCase{"StoppingShortOfASlant",
                 {line({319, 95}, {390, 147}), line({360, 85}, {360, 124})},
                 {},
                 5,
                 40,
                 {"╲    ╷  ", " ╶╲  │  ", "   ╶╲│  ", "     └╲ "}}),
    [](const ::testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

struct PageCase {
  const char* name;
  int selection;
  int scale;
};

void PrintTo(const PageCase& c, std::ostream* os) {
  *os << c.name;
}

class TracedPageEveryScale : public ::testing::TestWithParam<PageCase> {};

// At every scale each arm of a line symbol meets a line, a label, a pin or a
// part, and the drawing is line symbols, slants, rings and dots: no block.
TEST_P(TracedPageEveryScale, LinesHaveNoLooseEndsAndNoBlocks) {
  const PageCase& c = GetParam();
  testing::PageRun run(testing::plainDesign(c.selection));
  run.drawSchematic();
  ASSERT_FALSE(run.showPanel());
  PageCells cells;
  const std::vector<PageCell>& out = cells.render(run.page(), c.scale);
  const int columns = 80 * c.scale;
  const int rows = 30 * c.scale;
  auto symbolAt = [&](int row, int column) {
    const PageCell& cell = out[static_cast<std::size_t>(row) * columns + column];
    return cell.symbol ? cell.symbol : static_cast<char32_t>(cell.code);
  };
  EXPECT_EQ(testing::looseArms(rows, columns, symbolAt), "");
  std::ostringstream blocks;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      const char32_t symbol = symbolAt(row, column);
      if (symbol >= U'▀' && symbol <= U'▟') blocks << " (" << row + 1 << "," << column + 1 << ")";
    }
  EXPECT_EQ(blocks.str(), "");
}

// The check itself finds an arm that meets a blank or the edge, and passes
// arms that meet a line, a slant or a label.
TEST(TracedPage, LooseArmsAreFound) {
  const std::u32string rows[] = {U"─╴ ┌R", U"  ╲│ "};
  auto at = [&](int row, int column) { return rows[row][column]; };
  EXPECT_EQ(testing::looseArms(2, 5, at), " (1,1) (2,4)");
}

INSTANTIATE_TEST_SUITE_P(
    Pages, TracedPageEveryScale,
    ::testing::Values(PageCase{"Inverting80x30", 1, 1}, PageCase{"Noninverting80x30", 2, 1},
                      PageCase{"Inverting160x60", 1, 2}, PageCase{"Noninverting160x60", 2, 2},
                      PageCase{"Inverting320x120", 1, 4}, PageCase{"Noninverting320x120", 2, 4}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

// A line across a blue frame with a label printed over it: the label stays
// text on black in front of the line, the line is white on the blue, the
// blue inside is blanks on blue and the black outside blanks on black.
constexpr DrawingStep labelOverLine[] = {
    {DrawingOperation::open},
    {DrawingOperation::setColor, {15}},
    {DrawingOperation::drawBox, {1, 16, 638, 463}},
    {DrawingOperation::floodFill, {2, 18, 1, 15}},
    {DrawingOperation::drawLine, {16, 88, 88, 88}},  // across row 6, columns 3-12
    {DrawingOperation::print, {6, 5}, 0, "R7"},
};

TEST(TracedPage, LabelsStandInFrontOfLinesOnTheirFill) {
  GraphicsPage page;
  replaySteps(page, labelOverLine);
  PageCells cells;
  const std::vector<PageCell>& out = cells.render(page, 1);
  auto at = [&](int row, int column) { return out[(row - 1) * 80 + column - 1]; };
  EXPECT_EQ(at(6, 3), (PageCell{' ', U'╶', 15, 1}));
  EXPECT_EQ(at(6, 4), (PageCell{' ', U'─', 15, 1}));
  EXPECT_EQ(at(6, 5), (PageCell{'R', 0, 15, 0}));
  EXPECT_EQ(at(6, 6), (PageCell{'7', 0, 15, 0}));
  EXPECT_EQ(at(6, 7), (PageCell{' ', U'─', 15, 1}));
  EXPECT_EQ(at(6, 12), (PageCell{' ', U'╴', 15, 1}));
  EXPECT_EQ(at(6, 13), (PageCell{' ', 0, 1, 1}));
  EXPECT_EQ(at(2, 1), (PageCell{' ', U'┌', 15, 1}));
  EXPECT_EQ(at(1, 1), (PageCell{' ', 0, 0, 0}));
}

// In more detail the label is written whole from the top left of its place,
// the rest of its place blank in the fill around it: the line shows only
// outside it.
TEST(TracedPage, InDetailLabelsAreWrittenWholeAtTheirPlace) {
  GraphicsPage page;
  replaySteps(page, labelOverLine);
  PageCells cells;
  const std::vector<PageCell>& out = cells.render(page, 4);
  auto at = [&](int row, int column) { return out[(row - 1) * 320 + column - 1]; };
  // Page row 6 is rows 21-24, the label on row 22; column 5 is 17-20.
  EXPECT_EQ(at(22, 17), (PageCell{'R', 0, 15, 0}));
  EXPECT_EQ(at(22, 18), (PageCell{'7', 0, 15, 0}));
  for (int row = 21; row <= 24; ++row)
    for (int column = 17; column <= 24; ++column)
      if (row != 22 || column > 18) {
        EXPECT_EQ(at(row, column), (PageCell{' ', 0, 1, 1})) << row << "," << column;
      }
  // The line's pixel row 88 is terminal row 23 (88 * 4 / 16 = 22).
  EXPECT_EQ(at(23, 16).symbol, U'─');
  EXPECT_EQ(at(23, 25).symbol, U'─');
  EXPECT_EQ(cells.place(6, 5), (PageCells::Spot{21, 16}));
  EXPECT_EQ(cells.place(6, 7), (PageCells::Spot{21, 18}))
      << "just after the label, beside its text";
  EXPECT_EQ(cells.place(6, 12), (PageCells::Spot{21, 44}));
}

// Without UTF-8 the lines are the terminal's line-drawing set (a half line
// drawn whole) and the slants, the ring and the dot ASCII.
TEST(TracedPage, PlainLocaleDrawsWithTheLineDrawingSetAndAscii) {
  struct Expected {
    char32_t symbol;
    wchar_t ch;
    bool lineDrawing;
  };
  for (const Expected& e : {Expected{U'─', L'q', true},
                            {U'╴', L'q', true},
                            {U'╶', L'q', true},
                            {U'│', L'x', true},
                            {U'╵', L'x', true},
                            {U'┌', L'l', true},
                            {U'┘', L'j', true},
                            {U'├', L't', true},
                            {U'┤', L'u', true},
                            {U'┬', L'w', true},
                            {U'┴', L'v', true},
                            {U'┼', L'n', true},
                            {U'╲', L'\\', false},
                            {U'╱', L'/', false},
                            {U'○', L'o', false},
                            {U'●', L'*', false}}) {
    const TerminalGlyph glyph = symbolGlyph(e.symbol, false);
    EXPECT_EQ(glyph.ch, e.ch) << "U+" << std::hex << static_cast<unsigned>(e.symbol);
    EXPECT_EQ(glyph.lineDrawing, e.lineDrawing)
        << "U+" << std::hex << static_cast<unsigned>(e.symbol);
    EXPECT_EQ(symbolGlyph(e.symbol, true).ch, static_cast<wchar_t>(e.symbol));
  }
}

// A terminal of 8, 16 or 256 colours gets the same characters in the same
// cells; only how their colours are asked for differs.
TEST(TracedPage, EveryColourCountGetsTheSameCells) {
  testing::PageRun run(testing::plainDesign(1));
  run.drawSchematic();
  ASSERT_FALSE(run.showPanel());
  TerminalPainter wide(true, 256);
  const TerminalFrame reference = wide.paint(*run.screens, 30, 80);
  for (int colours : {8, 16}) {
    TerminalPainter painter(true, colours);
    const TerminalFrame frame = painter.paint(*run.screens, 30, 80);
    ASSERT_EQ(frame.cells.size(), reference.cells.size());
    for (std::size_t at = 0; at < frame.cells.size(); ++at)
      ASSERT_EQ(frame.cells[at].ch, reference.cells[at].ch) << colours << " colours, cell " << at;
  }
}

}  // namespace
}  // namespace kelvoran
