// A schematic as a table of page operations, and their replay on the page.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "screen/GraphicsPage.h"

namespace kelvoran {

// The page operations a schematic is made of; `print` places a label at a
// row and column of the text grid and ends its line.
enum class DrawingOperation : std::uint8_t {
  open,
  setColor,
  drawBox,
  floodFill,
  plot,
  drawPenPath,
  drawLine,
  drawCircle,
  print,
};

// One row of a schematic's table: the operation and what it needs. The
// integer arguments are, by operation: the colour; two corner points; a point,
// the paint and the border colour; a point; two end points; the centre; or
// the row and column of a label.
struct DrawingStep {
  DrawingOperation operation;
  std::array<int, 4> arguments{};
  double radius = 0;        // drawCircle
  std::string_view text{};  // drawPenPath and print
};

// A part of a schematic that reads as one symbol (a resistor's zigzag, the
// ground's bars): the rows of its table (from 1, in order) that draw it.
struct SchematicPart {
  SketchPart::Kind kind;
  int firstRow;
  int lastRow;
};

// Carries out the steps on the page, one after another, in table order, and
// keeps their strokes in the page's sketch, those of the rows of `parts` as
// the parts they draw.
void replaySteps(GraphicsPage& page, std::span<const DrawingStep> steps,
                 std::span<const SchematicPart> parts = {});

}  // namespace kelvoran
