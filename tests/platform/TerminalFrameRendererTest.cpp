// The frame renderer against a terminal emulator: whatever frames follow one
// another, and however little each one sends, the terminal ends up showing
// exactly the last one, and the bytes that give it back leave it as it was.
#include <gtest/gtest.h>
#include <vterm.h>

#include <clocale>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>

#include "TerminalEmulator.h"
#include "platform/terminal/FrameRenderer.h"

namespace kelvoran {
namespace {

constexpr int rows = 25;
constexpr int columns = 80;

// The character a cell shows: its line-drawing letters as the DEC set draws them.
char32_t shownCharacter(const TerminalCell& cell) {
  if (!cell.lineDrawing) return static_cast<char32_t>(cell.ch);
  return cell.ch == L'q' ? U'─' : cell.ch == L'x' ? U'│' : U'┌';
}

// How the emulator's cell differs from the frame's, or empty. A blank shows
// only its background; the ink's colour and attributes count where there is ink.
std::string difference(const Emulator& emulator, const TerminalCell& want, int row, int column) {
  VTermScreenCell got = emulator.cell(row, column);
  char32_t ch = got.chars[0] == 0 ? U' ' : got.chars[0];
  std::ostringstream out;
  if (ch != shownCharacter(want))
    out << "character U+" << std::hex << static_cast<unsigned>(ch) << " for U+"
        << static_cast<unsigned>(shownCharacter(want)) << std::dec;
  if (colorIndex(got.bg) != want.bg)
    out << " background " << colorIndex(got.bg) << " for " << want.bg;
  if (ch != U' ') {
    if (colorIndex(got.fg) != want.fg)
      out << " foreground " << colorIndex(got.fg) << " for " << want.fg;
    if (bool(got.attrs.bold) != want.bold) out << " bold " << got.attrs.bold;
    if (bool(got.attrs.blink) != want.blink) out << " blink " << got.attrs.blink;
  }
  std::string text = out.str();
  if (!text.empty())
    text = "row " + std::to_string(row) + " column " + std::to_string(column) + ":" + text;
  return text;
}

// Cells of every kind: blanks most often, ink in every colour the terminal
// has and in its default ones, bold, blinking and from the line-drawing set.
class CellMaker {
 public:
  CellMaker(unsigned seed, int colorCount) : random_(seed), colors_(std::min(colorCount, 16)) {}

  TerminalCell cell() {
    static const wchar_t characters[] = {L' ', L' ', L' ', L'a', L'Z', L'7', L'é', L'─', L'║'};
    TerminalCell out;
    out.ch = characters[pick(std::size(characters))];
    if (pick(10) == 0) {
      out.ch = L"qxl"[pick(3)];
      out.lineDrawing = true;
    }
    out.fg = color();
    out.bg = color();
    out.bold = pick(4) == 0;
    out.blink = pick(8) == 0;
    return out;
  }
  short color() { return static_cast<short>(static_cast<int>(pick(colors_ + 1)) - 1); }
  std::size_t pick(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }

 private:
  std::mt19937 random_;
  int colors_;
};

// A terminal type, and the terminal's size around the frame's 25 by 80 cells.
struct RendererCase {
  const char* name;
  const char* type;
  int terminalRows;
  int terminalColumns;
};

void PrintTo(const RendererCase& c, std::ostream* os) {
  *os << c.name;
}

class TerminalFrameRenderer : public ::testing::TestWithParam<RendererCase> {};

// A larger terminal keeps blank, in its own colours, what lies outside the
// frame's area.
TEST_P(TerminalFrameRenderer, AnySequenceOfFramesEndsShowingTheLastOne) {
  const RendererCase& c = GetParam();
  TerminalType type(c.type);
  ASSERT_TRUE(type.ok());
  TerminalCodes codes;
  CellMaker make(20240611, codes.colorCount());
  FrameRenderer renderer(codes);
  Emulator emulator(c.terminalRows, c.terminalColumns);
  emulator.feed(TerminalType::lineDrawingSetUp());

  TerminalFrame frame(rows, columns, c.terminalRows, c.terminalColumns);
  for (int step = 0; step < 400; ++step) {
    switch (make.pick(6)) {
      case 0:  // a new screen
        for (TerminalCell& cell : frame.cells) cell = make.cell();
        break;
      case 1: {  // a run of blanks in one colour, often to the row's end
        TerminalCell blank{L' ', make.color(), make.color()};
        int row = static_cast<int>(make.pick(rows));
        int from = static_cast<int>(make.pick(columns));
        int to = make.pick(2) ? columns : from + static_cast<int>(make.pick(columns - from)) + 1;
        for (int column = from; column < to; ++column) frame.at(row, column) = blank;
        break;
      }
      case 2:  // the terminal resized or drawn on by someone else
        renderer.forget();
        emulator.feed("\x1b[H\x1b[2J\x1b[7mnoise");
        break;
      default:  // a few cells, as typing changes them
        for (std::size_t n = make.pick(4) + 1; n > 0; --n)
          frame.cells[make.pick(frame.cells.size())] = make.cell();
        break;
    }
    frame.cursorVisible = make.pick(4) != 0;
    frame.cursorRow = static_cast<int>(make.pick(rows));
    frame.cursorColumn = static_cast<int>(make.pick(columns));
    frame.insertMode = make.pick(2) == 0;
    emulator.feed(renderer.render(frame));

    for (int row = 0; row < c.terminalRows; ++row)
      for (int column = 0; column < c.terminalColumns; ++column) {
        bool inside = row < rows && column < columns;
        std::string wrong =
            difference(emulator, inside ? frame.at(row, column) : TerminalCell{}, row, column);
        ASSERT_EQ(wrong, "") << "step " << step;
      }
    ASSERT_EQ(emulator.cursorVisible, frame.cursorVisible) << "step " << step;
    if (frame.cursorVisible) {
      ASSERT_EQ(emulator.cursor().row, frame.cursorRow) << "step " << step;
      ASSERT_EQ(emulator.cursor().col, frame.cursorColumn) << "step " << step;
      if (codes.hasCursorShape()) {
        ASSERT_EQ(emulator.cursorShape, frame.insertMode ? VTERM_PROP_CURSORSHAPE_BLOCK
                                                         : VTERM_PROP_CURSORSHAPE_UNDERLINE);
      }
    }
    // Presenting the same frame again sends nothing.
    ASSERT_EQ(renderer.render(frame), "") << "step " << step;
  }

  // Given back: the cursor shows in the terminal's own shape and what is
  // written next has no colour, attribute or line-drawing letter.
  emulator.feed(renderer.release());
  EXPECT_TRUE(emulator.cursorVisible);
  EXPECT_EQ(emulator.cursorShape, VTERM_PROP_CURSORSHAPE_BLOCK);
  emulator.feed("\x1b[1;1Hq");
  VTermScreenCell written = emulator.cell(0, 0);
  EXPECT_EQ(written.chars[0], U'q');
  EXPECT_EQ(colorIndex(written.fg), -1);
  EXPECT_EQ(colorIndex(written.bg), -1);
  EXPECT_FALSE(written.attrs.bold);
  EXPECT_FALSE(written.attrs.blink);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalFrameRenderer,
    ::testing::Values(RendererCase{"Xterm256", "xterm-256color", rows, columns},
                      RendererCase{"Xterm", "xterm", rows, columns},
                      RendererCase{"Screen", "screen", rows, columns},
                      RendererCase{"Linux", "linux", rows, columns},
                      RendererCase{"Xterm256Larger", "xterm-256color", rows + 3, columns + 10},
                      RendererCase{"LinuxLarger", "linux", rows + 3, columns + 10}),
    [](const ::testing::TestParamInfo<RendererCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace kelvoran
