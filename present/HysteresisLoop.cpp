// The hysteresis loop of the side panel, drawn with the single-line box
// characters of code page 437.
#include "present/HysteresisLoop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "design/ReadableFigure.h"
#include "screen/Colors.h"

namespace kelvoran {

namespace {

// The arrows of code page 437.
constexpr char up = 24, down = 25, right = 26, left = 27;

// The mark of the input's peaks: a small square.
constexpr char peakMark = static_cast<char>(254);

// Where a cell's lines lead.
enum Direction : std::uint8_t { north = 1, south = 2, east = 4, west = 8 };

// The box-drawing character for each combination of directions.
constexpr std::array<std::uint8_t, 16> boxCharacter = {
    ' ', 179, 179, 179,  // none, N, S, N S
    196, 192, 218, 195,  // E, N E, S E, N S E
    196, 217, 191, 180,  // W, N W, S W, N S W
    196, 193, 194, 197,  // E W, N E W, S E W, all
};

// The loop's picture before it goes into the panel: per cell the directions
// of its lines, whether the loop (not an axis) passes, and a character that
// takes the place of the lines (an arrow or a label).
class LoopPicture {
 public:
  explicit LoopPicture(int rows) : rows_(rows), cells_(static_cast<std::size_t>(rows) * width) {}

  void horizontal(int row, int from, int to, bool loop) {
    for (int c = from; c <= to; ++c) {
      Cell& cell = at(row, c);
      if (c > from) cell.lines |= west;
      if (c < to) cell.lines |= east;
      cell.loop |= loop;
    }
  }
  void vertical(int column, int from, int to, bool loop) {
    for (int r = from; r <= to; ++r) {
      Cell& cell = at(r, column);
      if (r > from) cell.lines |= north;
      if (r < to) cell.lines |= south;
      cell.loop |= loop;
    }
  }
  void mark(int row, int column, char ch) {
    if (column >= 1 && column <= width) at(row, column).mark = ch;
  }
  void write(int row, int column, std::string_view text) {
    for (char ch : text) mark(row, column++, ch);
  }

  // Copies the picture into the panel from a row on.
  void drawInto(SidePanel& panel, int firstRow) const {
    for (int r = 0; r < rows_; ++r) {
      for (int c = 1; c <= width; ++c) {
        const Cell& cell = cells_[static_cast<std::size_t>(r * width + c - 1)];
        if (cell.mark) {
          panel.print(firstRow + r, c, std::string(1, cell.mark), yellow);
        } else if (cell.lines) {
          panel.print(firstRow + r, c, std::string(1, static_cast<char>(boxCharacter[cell.lines])),
                      cell.loop ? brightWhite : white);
        }
      }
    }
  }

 private:
  static constexpr int width = SidePanel::columns;
  struct Cell {
    std::uint8_t lines = 0;
    bool loop = false;
    char mark = 0;
  };
  Cell& at(int row, int column) {
    return cells_[static_cast<std::size_t>(row * width + column - 1)];
  }

  int rows_;
  std::vector<Cell> cells_;
};

// A trip point as a label: "-2.034 V".
std::string label(double value) {
  return readableFigure(value, "V");
}

}  // namespace

void drawHysteresisLoop(SidePanel& panel, int first, int last, const TriggerCircuit& circuit,
                        double vth, double peak) {
  const int rows = std::min(last - first + 1, 13);
  if (rows < 7) return;
  LoopPicture picture(rows);

  // Rows of the picture, from 0: the output axis's name, the high and the low
  // output, the input axis between them, the trip points' row.
  const int nameRow = 0, high = 1, low = rows - 2, axis = (high + low) / 2, tripRow = rows - 1;
  // Columns: the output axis in the middle, the input from xMin to xMax, the
  // trip points at the input's scale (at least two columns off the axis).
  constexpr int x0 = 20, halfWidth = 14, xMin = x0 - halfWidth, xMax = x0 + halfWidth;
  const double scale = std::max(peak, vth) * 1.25;
  int offset = scale > 0 ? static_cast<int>(std::lround(vth / scale * halfWidth)) : 2;
  offset = std::clamp(offset, 2, halfWidth - 3);
  const int xL = x0 - offset, xR = x0 + offset;

  picture.horizontal(axis, xMin, xMax, false);
  picture.vertical(x0, nameRow, low, false);
  picture.write(nameRow, x0 + 2, "Vout");
  picture.write(axis, xMax + 2, "Vin");

  // The loop: the input rises along one output level until +vth switches it,
  // and falls along the other until -vth switches it back.
  const int upperHalf = std::max(high + 1, (high + axis) / 2);
  const int lowerHalf = std::min(low - 1, (axis + low + 1) / 2);
  if (circuit.inverts) {
    picture.horizontal(high, xMin, xR, true);
    picture.horizontal(low, xL, xMax, true);
    picture.vertical(xR, high, low, true);
    picture.vertical(xL, high, low, true);
    picture.mark(high, (xMin + xL) / 2, right);
    picture.mark(upperHalf, xR, down);
    picture.mark(low, (xR + xMax + 1) / 2, left);
    picture.mark(lowerHalf, xL, up);
  } else {
    picture.horizontal(low, xMin, xR, true);
    picture.horizontal(high, xL, xMax, true);
    picture.vertical(xR, high, low, true);
    picture.vertical(xL, high, low, true);
    picture.mark(low, (xMin + xL) / 2, right);
    picture.mark(lowerHalf, xR, up);
    picture.mark(high, (xR + xMax + 1) / 2, left);
    picture.mark(upperHalf, xL, down);
  }

  // The input's peaks on the input axis, and what the marks are.
  const int peakOffset =
      scale > 0 ? std::min(halfWidth, static_cast<int>(std::lround(peak / scale * halfWidth))) : 0;
  picture.mark(axis, x0 - peakOffset, peakMark);
  picture.mark(axis, x0 + peakOffset, peakMark);
  picture.write(nameRow, 2, std::string(1, peakMark) + " input peak");

  // The trip points under their lines: -vth ending at its column, +vth
  // starting at its own.
  const std::string lowLabel = label(-vth);
  picture.write(tripRow, xL - static_cast<int>(lowLabel.size()) + 1, lowLabel);
  picture.write(tripRow, xR, label(vth));
  picture.drawInto(panel, first);
}

}  // namespace kelvoran
