// Line-drawing cells become what each terminal draws for them: a letter of
// its own set where acsc has one, an ASCII stand-in where it has none.
#include <gtest/gtest.h>

#include <string>

#include "TerminalEmulator.h"
#include "platform/terminal/TerminalCodes.h"

namespace kelvoran::testing {
namespace {

// The frame's cells after the terminal's line drawing, one "ch+" (in the
// set) or "ch" (plain) each.
std::string drawn(const char* type, const std::string& names) {
  TerminalType terminal(type);
  if (!terminal.ok()) return "no terminal type " + std::string(type);
  TerminalFrame frame(1, static_cast<int>(names.size()));
  for (std::size_t i = 0; i < names.size(); ++i) {
    frame.cells[i].ch = static_cast<unsigned char>(names[i]);
    frame.cells[i].lineDrawing = true;
  }
  TerminalCodes().useLineDrawing(frame);
  std::string out;
  for (const TerminalCell& cell : frame.cells) {
    out += static_cast<char>(cell.ch);
    if (cell.lineDrawing) out += '+';
    out += ' ';
  }
  return out;
}

TEST(LineDrawingCells, TakeTheSetsLettersAndStandInsWhereItHasNone) {
  // A corner, the two lines, a tee, the block, the degree sign.
  EXPECT_EQ(drawn("vt100", "lqxu0f"), "l+ q+ x+ u+ # f+ ");  // vt100 has no block
  // vt52's set has neither corners nor a vertical line; its horizontal line
  // is its letter p, its block a.
  EXPECT_EQ(drawn("vt52", "lqxu0f"), "+ p+ | + a+ f+ ");
  // No set at all.
  EXPECT_EQ(drawn("dumb", "lqx"), "+ - | ");
}

}  // namespace
}  // namespace kelvoran::testing
