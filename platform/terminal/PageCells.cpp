// Terminal cells of the graphics page: its texts and fills read from its
// pixels, its strokes traced from its sketch, before the painter turns them
// into the terminal's characters and colours.
#include "platform/terminal/PageCells.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "platform/terminal/SketchTrace.h"
#include "screen/Font.h"

namespace kelvoran {

namespace {

constexpr int pageRows = GraphicsPage::rowCount;
constexpr int cellWidth = GraphicsPage::cellWidth;
constexpr int cellHeight = GraphicsPage::cellHeight;

struct GlyphHash {
  std::size_t operator()(const Glyph& rows) const {
    std::uint64_t top = 0;
    std::uint64_t bottom = 0;
    std::memcpy(&top, rows.data(), 8);
    std::memcpy(&bottom, rows.data() + 8, 8);
    return static_cast<std::size_t>((top * 0x9E3779B97F4A7C15ull) ^ (bottom + (top >> 29)));
  }
};

// Each glyph bitmap of the font and the code it belongs to. Where codes share
// a bitmap (the blanks 0, 32 and 255) printable ASCII wins, then the upper
// half, then the graphic glyphs of the control codes.
const std::unordered_map<Glyph, std::uint8_t, GlyphHash>& glyphCodes() {
  static const std::unordered_map<Glyph, std::uint8_t, GlyphHash> codes = [] {
    std::unordered_map<Glyph, std::uint8_t, GlyphHash> out;
    auto add = [&](int from, int to) {
      for (int code = from; code <= to; ++code)
        out.emplace(glyph(static_cast<std::uint8_t>(code)), static_cast<std::uint8_t>(code));
    };
    add(32, 126);
    add(128, 255);
    add(0, 31);
    add(127, 127);
    return out;
  }();
  return codes;
}

// The character a page cell's pixels show, if they are one glyph other than
// a blank in one colour on black; a cell all of one colour is a fill.
std::optional<PageCell> textCell(const std::uint8_t* pixels, int row, int column) {
  std::uint8_t ink = 0;
  Glyph bits{};
  const std::uint8_t* first = pixels +
                              static_cast<std::size_t>(row) * cellHeight * GraphicsPage::width +
                              static_cast<std::size_t>(column) * cellWidth;
  for (int y = 0; y < cellHeight; ++y) {
    for (int x = 0; x < cellWidth; ++x) {
      const std::uint8_t colour = first[y * GraphicsPage::width + x];
      if (colour == 0) continue;
      if (ink != 0 && colour != ink) return std::nullopt;
      ink = colour;
      bits[y] |= static_cast<std::uint8_t>(0x80 >> x);
    }
  }
  if (ink == 0 || std::all_of(bits.begin(), bits.end(), [](std::uint8_t b) { return b == 0xFF; }))
    return std::nullopt;
  auto found = glyphCodes().find(bits);
  if (found == glyphCodes().end()) return std::nullopt;
  return PageCell{found->second, 0, ink, 0};
}

// Whether a page cell is all black.
bool black(const std::uint8_t* pixels, int row, int column) {
  for (int y = 0; y < cellHeight; ++y) {
    const std::uint8_t* line =
        pixels + (static_cast<std::size_t>(row) * cellHeight + y) * GraphicsPage::width +
        static_cast<std::size_t>(column) * cellWidth;
    if (std::any_of(line, line + cellWidth, [](std::uint8_t c) { return c != 0; })) return false;
  }
  return true;
}

// The commonest colour of a rectangle of pixels that is not one strokes are
// drawn in, or null when every pixel is.
std::optional<std::uint8_t> fill(const std::uint8_t* pixels, int x0, int y0, int width, int height,
                                 const std::array<bool, 16>& ink) {
  std::array<int, 16> counts{};
  for (int y = y0; y < y0 + height; ++y)
    for (int x = x0; x < x0 + width; ++x) ++counts[pixels[y * GraphicsPage::width + x] & 15];
  int best = -1;
  for (int colour = 0; colour < 16; ++colour)
    if (!ink[colour] && counts[colour] > 0 && (best < 0 || counts[colour] > counts[best]))
      best = colour;
  if (best < 0) return std::nullopt;
  return static_cast<std::uint8_t>(best);
}

// The colours strokes are drawn in: never a cell's background.
std::array<bool, 16> strokeColours(const PageSketch& sketch) {
  std::array<bool, 16> ink{};
  for (const SketchLine& line : sketch.lines) ink[line.color & 15] = true;
  for (const SketchRing& ring : sketch.rings) ink[ring.color & 15] = true;
  for (const SketchPart& part : sketch.parts)
    for (const SketchLine& line : part.lines) ink[line.color & 15] = true;
  return ink;
}

}  // namespace

// The labels of a row: runs of characters, a single blank between two of them
// part of the run.
void PageCells::findLabels(int row, const std::array<bool, 16>& ink) {
  const std::uint8_t* pixels = pixels_.data();
  std::array<bool, pageColumns> text{};
  for (int column = 0; column < pageColumns; ++column)
    text[column] = textCell(pixels, row, column).has_value();
  for (int column = 0; column < pageColumns;) {
    if (!text[column]) {
      ++column;
      continue;
    }
    int last = column;
    while (last + 1 < pageColumns && (text[last + 1] || (last + 2 < pageColumns && text[last + 2] &&
                                                         black(pixels, row, last + 1))))
      last += text[last + 1] ? 1 : 2;
    // In more detail the label's place beyond its text takes the fill
    // around it.
    const int beside = column > 0 ? column - 1 : std::min(last + 1, pageColumns - 1);
    const std::uint8_t paper =
        fill(pixels, beside * cellWidth, row * cellHeight, cellWidth, cellHeight, ink).value_or(0);
    runs_.push_back({row + 1, column + 1, last + 1, paper});
    column = last + 1;
  }
}

const std::vector<PageCell>& PageCells::render(const GraphicsPage& page, int scale) {
  scale_ = scale;
  pixels_.resize(static_cast<std::size_t>(GraphicsPage::width) * GraphicsPage::height);
  page.pixelsWithoutCursor(pixels_);
  const std::uint8_t* pixels = pixels_.data();
  const int columns = pageColumns * scale;
  cells_.assign(static_cast<std::size_t>(columns) * pageRows * scale, PageCell{});
  const std::array<bool, 16> ink = strokeColours(page.sketch());
  SketchTrace trace(scale);
  trace.trace(page.sketch());
  runs_.clear();
  for (int row = 0; row < pageRows; ++row) findLabels(row, ink);

  // Every cell outside the labels: the traced symbol, if any, on the fill.
  std::size_t run = 0;
  for (int row = 0; row < pageRows; ++row) {
    for (int column = 0; column < pageColumns; ++column) {
      while (run < runs_.size() && (runs_[run].row < row + 1 ||
                                    (runs_[run].row == row + 1 && runs_[run].last < column + 1)))
        ++run;
      const Run* label =
          run < runs_.size() && runs_[run].row == row + 1 && runs_[run].first <= column + 1
              ? &runs_[run]
              : nullptr;
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
          const int r = row * scale + dy;
          const int c = column * scale + dx;
          PageCell& out = cells_[static_cast<std::size_t>(r) * columns + c];
          if (label) {
            out = PageCell{' ', 0, label->paper, label->paper};
            continue;
          }
          std::optional<std::uint8_t> bg = fill(pixels, column * cellWidth + dx * cellWidth / scale,
                                                row * cellHeight + dy * cellHeight / scale,
                                                cellWidth / scale, cellHeight / scale, ink);
          if (!bg)
            bg = fill(pixels, column * cellWidth, row * cellHeight, cellWidth, cellHeight, ink);
          const std::uint8_t paper = bg.value_or(0);
          const TracedCell& traced = trace.at(r, c);
          const char32_t symbol = traced.symbol();
          out =
              symbol ? PageCell{' ', symbol, traced.color, paper} : PageCell{' ', 0, paper, paper};
        }
      }
    }
  }
  // Each label written whole from the first cell of its place.
  for (const Run& label : runs_) {
    for (int column = label.first; column <= label.last; ++column) {
      const Spot spot = place(label.row, column);
      cells_[static_cast<std::size_t>(spot.row) * columns + spot.column] =
          textCell(pixels, label.row - 1, column - 1).value_or(PageCell{' ', 0, 0, 0});
    }
  }
  return cells_;
}

PageCells::Spot PageCells::place(int row, int column) const {
  const int middle = (row - 1) * scale_ + (scale_ - 1) / 2;
  auto beside = [&](const Run& run) {
    return Spot{middle, (run.first - 1) * scale_ + (column - run.first)};
  };
  for (const Run& run : runs_)
    if (run.row == row && column >= run.first && column <= run.last) return beside(run);
  for (const Run& run : runs_)
    if (run.row == row && column > run.last && column <= run.last + 2) return beside(run);
  return {middle, (column - 1) * scale_};
}

}  // namespace kelvoran
