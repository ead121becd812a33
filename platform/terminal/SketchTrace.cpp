// Tracing the sketch's strokes into cells: lines as arms, a slanted line as a
// staircase, rings and dots at their centres, resistors and the ground as
// their symbols.
#include "platform/terminal/SketchTrace.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/terminal/LineSymbols.h"
#include "screen/GraphicsPage.h"

namespace kelvoran {

namespace {

// a / n rounded to the nearest, halves away from zero (n > 0).
int roundedDivision(int a, int n) {
  return a >= 0 ? (2 * a + n) / (2 * n) : -((-2 * a + n) / (2 * n));
}

// The squared distance from a point to a line between two points.
double distanceSquared(SketchPoint p, const SketchLine& line) {
  const double dx = line.to.x - line.from.x;
  const double dy = line.to.y - line.from.y;
  const double length = dx * dx + dy * dy;
  double t = length == 0 ? 0 : ((p.x - line.from.x) * dx + (p.y - line.from.y) * dy) / length;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = line.from.x + t * dx - p.x;
  const double ey = line.from.y + t * dy - p.y;
  return ex * ex + ey * ey;
}

// The part of a line on the page (Liang and Barsky's clipping), or false
// when none of it is.
bool clipToPage(SketchLine& line) {
  const double x0 = line.from.x, y0 = line.from.y;
  const double dx = static_cast<double>(line.to.x) - x0, dy = static_cast<double>(line.to.y) - y0;
  double enter = 0, leave = 1;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {x0, GraphicsPage::width - 1 - x0, y0, GraphicsPage::height - 1 - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      enter = std::max(enter, t);
    else
      leave = std::min(leave, t);
  }
  if (enter > leave) return false;
  const SketchLine whole = line;
  auto at = [&](double t) {
    return SketchPoint{static_cast<int>(std::lround(x0 + t * dx)),
                       static_cast<int>(std::lround(y0 + t * dy))};
  };
  if (enter > 0) line.from = at(enter);
  if (leave < 1) line.to = at(leave);
  // A horizontal or vertical line stays one.
  if (whole.from.x == whole.to.x) line.from.x = line.to.x = whole.from.x;
  if (whole.from.y == whole.to.y) line.from.y = line.to.y = whole.from.y;
  return true;
}

// A point moved onto the page.
SketchPoint onPage(SketchPoint p) {
  return {std::clamp(p.x, 0, GraphicsPage::width - 1),
          std::clamp(p.y, 0, GraphicsPage::height - 1)};
}

bool slanted(const SketchLine& line) {
  return line.from.x != line.to.x && line.from.y != line.to.y;
}

// How near (in pixels) a line's end must come to a ring or a slanted line to
// be drawn on into it.
constexpr int reach = 2;

}  // namespace

char32_t TracedCell::symbol() const {
  return mark ? mark : joiningSymbol(arms);
}

SketchTrace::SketchTrace(int scale)
    : scale_(scale),
      rows_(GraphicsPage::rowCount * scale),
      columns_(GraphicsPage::width / GraphicsPage::cellWidth * scale),
      cells_(static_cast<std::size_t>(rows_) * columns_),
      slantOf_(cells_.size(), 0) {}

SketchTrace::Cell SketchTrace::cellOf(SketchPoint p) const {
  auto floorDivision = [](long long a, long long n) {
    return a >= 0 ? a / n : -((-a + n - 1) / n);
  };
  return {static_cast<int>(
              floorDivision(static_cast<long long>(p.y) * scale_, GraphicsPage::cellHeight)),
          static_cast<int>(
              floorDivision(static_cast<long long>(p.x) * scale_, GraphicsPage::cellWidth))};
}

std::vector<SketchTrace::Cell> SketchTrace::walk(Cell from, Cell to) const {
  const int dr = to.row - from.row;
  const int dc = to.column - from.column;
  const int steps = std::max(std::abs(dr), std::abs(dc));
  std::vector<Cell> out;
  out.reserve(static_cast<std::size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i) {
    if (steps == 0) {
      out.push_back(from);
      break;
    }
    out.push_back(
        {from.row + roundedDivision(i * dr, steps), from.column + roundedDivision(i * dc, steps)});
  }
  return out;
}

void SketchTrace::addArms(Cell c, unsigned arms, std::uint8_t color) {
  if (!inside(c)) return;
  TracedCell& cell = cells_[index(c.row, c.column)];
  cell.arms = static_cast<std::uint8_t>(cell.arms | arms);
  cell.color = color;
}

void SketchTrace::mark(Cell c, char32_t symbol, std::uint8_t color) {
  if (!inside(c)) return;
  TracedCell& cell = cells_[index(c.row, c.column)];
  cell.mark = symbol;
  cell.color = color;
}

// Neighbours in a row or a column join by their arms; a diagonal step is a
// slant in the cell it leaves (in the cell it enters when it leaves the
// first, whose arms join the line to what it starts from).
void SketchTrace::drawWalk(const std::vector<Cell>& cells, std::uint8_t color, int slant) {
  if (slant)
    for (const Cell c : cells)
      if (inside(c)) slantOf_[index(c.row, c.column)] = slant;
  if (cells.size() == 1) {
    addArms(cells[0], armLeft | armRight, color);
    return;
  }
  for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
    const Cell a = cells[i];
    const Cell b = cells[i + 1];
    if (a.row == b.row) {
      addArms(a, b.column > a.column ? armRight : armLeft, color);
      addArms(b, b.column > a.column ? armLeft : armRight, color);
    } else if (a.column == b.column) {
      addArms(a, b.row > a.row ? armDown : armUp, color);
      addArms(b, b.row > a.row ? armUp : armDown, color);
    } else {
      const bool falling = (b.row > a.row) == (b.column > a.column);
      const Cell at = i == 0 ? b : a;
      mark(at, falling ? fallingStroke : risingStroke, color);
    }
  }
}

void SketchTrace::traceSlant(const SketchLine& line, int id) {
  drawWalk(walk(cellOf(line.from), cellOf(line.to)), line.color, id);
}

// A horizontal or vertical line; an end that stops short of a slanted line
// it meets goes on, a few cells at most, to the slant's cell.
void SketchTrace::traceStraight(const SketchLine& line, const std::vector<SketchLine>& slants) {
  std::vector<Cell> cells = walk(cellOf(line.from), cellOf(line.to));
  const bool vertical = line.from.x == line.to.x;
  const int forward =
      vertical ? (line.to.y > line.from.y ? 1 : -1) : (line.to.x > line.from.x ? 1 : -1);
  for (bool atEnd : {false, true}) {
    const SketchPoint end = atEnd ? line.to : line.from;
    const int outward = atEnd ? forward : -forward;
    for (std::size_t s = 0; s < slants.size(); ++s) {
      if (distanceSquared(end, slants[s]) > reach * reach) continue;
      const Cell last = atEnd ? cells.back() : cells.front();
      std::vector<Cell> more;
      for (int k = 1; k <= 2 * scale_ + 1; ++k) {
        const Cell c{last.row + (vertical ? outward * k : 0),
                     last.column + (vertical ? 0 : outward * k)};
        if (!inside(c)) break;
        more.push_back(c);
        if (slantOf_[index(c.row, c.column)] == static_cast<int>(s) + 1) {
          cells.insert(atEnd ? cells.end() : cells.begin(), more.begin(), more.end());
          if (!atEnd)
            std::reverse(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(more.size()));
          break;
        }
      }
      break;
    }
  }
  drawWalk(cells, line.color, 0);
}

// A zigzag of slants along the resistor's lead, teeth a cell (two in more
// detail) across.
void SketchTrace::traceResistor(const SketchPart& part) {
  if (part.lines.empty()) return;
  int minX = part.lines[0].from.x, maxX = minX, minY = part.lines[0].from.y, maxY = minY;
  for (const SketchLine& line : part.lines) {
    for (SketchPoint p : {line.from, line.to}) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
  }
  const std::uint8_t color = part.lines[0].color;
  const int tooth = std::max(1, scale_ / 2);
  const Cell lead = cellOf(onPage(part.lines[0].from));
  const Cell first = cellOf(onPage({minX, minY}));
  const Cell last = cellOf(onPage({maxX, maxY}));
  if (maxY - minY >= maxX - minX) {
    for (int i = 0; i <= last.row - first.row; ++i) {
      const bool out = (i / tooth) % 2 == 0;
      const int across = out ? i % tooth : tooth - 1 - i % tooth;
      mark({first.row + i, lead.column + across}, out ? fallingStroke : risingStroke, color);
    }
  } else {
    for (int i = 0; i <= last.column - first.column; ++i) {
      const bool up = (i / tooth) % 2 == 0;
      const int above = up ? i % tooth : tooth - 1 - i % tooth;
      mark({lead.row - above, first.column + i}, up ? risingStroke : fallingStroke, color);
    }
  }
}

// The ground's bars one under another from the row of the top one, each
// centred under the lead and narrower than the one above it, the top one at
// least two cells either side of the lead.
void SketchTrace::traceGround(const SketchPart& part) {
  if (part.lines.empty()) return;
  const SketchLine& top = part.lines[0];
  const Cell centre = cellOf(
      onPage({static_cast<int>((static_cast<long long>(top.from.x) + top.to.x) / 2), top.from.y}));
  const int cellPixels = GraphicsPage::cellWidth / scale_;
  int half = 0;
  int row = centre.row;
  for (std::size_t bar = 0; bar < part.lines.size(); ++bar, ++row) {
    const SketchLine& line = part.lines[bar];
    const long long width = std::llabs(static_cast<long long>(line.to.x) - line.from.x);
    const int own =
        static_cast<int>(std::min<long long>(columns_, (width + cellPixels) / (2 * cellPixels)));
    half = bar == 0 ? std::max(2, own) : std::min(own, half - 1);
    if (half < 1) break;
    for (int c = -half; c <= half; ++c) {
      const unsigned arms = (c > -half ? armLeft : 0u) | (c < half ? armRight : 0u);
      addArms({row, centre.column + c}, arms, line.color);
    }
  }
}

void SketchTrace::trace(const PageSketch& sketch) {
  std::fill(cells_.begin(), cells_.end(), TracedCell{});
  std::fill(slantOf_.begin(), slantOf_.end(), 0);
  // A line's end near a ring goes to the ring's centre.
  auto toRing = [&](SketchPoint p) {
    for (const SketchRing& ring : sketch.rings) {
      const long long dx = static_cast<long long>(p.x) - ring.centre.x;
      const long long dy = static_cast<long long>(p.y) - ring.centre.y;
      const long long near = ring.radius + reach;
      if (dx * dx + dy * dy <= near * near) return ring.centre;
    }
    return p;
  };
  std::vector<SketchLine> slants;
  std::vector<SketchLine> straight;
  for (SketchLine line : sketch.lines) {
    line.from = toRing(line.from);
    line.to = toRing(line.to);
    if (clipToPage(line)) (slanted(line) ? slants : straight).push_back(line);
  }
  for (std::size_t s = 0; s < slants.size(); ++s) traceSlant(slants[s], static_cast<int>(s) + 1);
  for (const SketchLine& line : straight) traceStraight(line, slants);
  for (const SketchPart& part : sketch.parts) {
    if (part.kind == SketchPart::Kind::resistor)
      traceResistor(part);
    else
      traceGround(part);
  }
  for (const SketchRing& ring : sketch.rings)
    mark(cellOf(ring.centre), ring.radius >= 3 ? ringSymbol : dotSymbol, ring.color);
}

}  // namespace kelvoran
