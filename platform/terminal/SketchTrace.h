// The page's sketch traced into a grid of terminal cells: the arms each cell
// takes from the lines through it, and the symbols of slants, rings and parts.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/PageSketch.h"

namespace kelvoran {

// One traced cell: the arms lines give it, or a symbol of its own (a slant,
// a ring, a dot), which stands in front of the arms; the colour of the last
// stroke through it.
struct TracedCell {
  std::uint8_t arms = 0;
  char32_t mark = 0;
  std::uint8_t color = 0;
  // The symbol the cell shows, 0 for none.
  char32_t symbol() const;
};

// The cells of a page of 640 by 480 pixels at `scale` terminal cells a side
// for each 8 by 16 pixels of it.
class SketchTrace {
 public:
  explicit SketchTrace(int scale);

  void trace(const PageSketch& sketch);

  const TracedCell& at(int row, int column) const { return cells_[index(row, column)]; }

 private:
  struct Cell {
    int row;
    int column;
  };
  std::size_t index(int row, int column) const {
    return static_cast<std::size_t>(row) * columns_ + column;
  }
  bool inside(Cell c) const {
    return c.row >= 0 && c.row < rows_ && c.column >= 0 && c.column < columns_;
  }
  Cell cellOf(SketchPoint p) const;
  // The cells a line passes through, one a step from end to end.
  std::vector<Cell> walk(Cell from, Cell to) const;
  void drawWalk(const std::vector<Cell>& cells, std::uint8_t color, int slant);
  void addArms(Cell c, unsigned arms, std::uint8_t color);
  void mark(Cell c, char32_t symbol, std::uint8_t color);
  void traceSlant(const SketchLine& line, int id);
  void traceStraight(const SketchLine& line, const std::vector<SketchLine>& slants);
  void traceResistor(const SketchPart& part);
  void traceGround(const SketchPart& part);

  int scale_;
  int rows_;
  int columns_;
  std::vector<TracedCell> cells_;
  std::vector<int> slantOf_;  // for each cell, the slanted line drawn in it (from 1), or 0
};

}  // namespace kelvoran
