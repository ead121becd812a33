// Terminal cells of the graphics page: the page's pixels, cell by cell, as
// text, blanks and drawing symbols, before the painter turns them into the
// terminal's characters and colours.
#include "platform/terminal/PageCells.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "platform/Module.h"
#include "screen/Font.h"

namespace kelvoran {

namespace {

constexpr int pageColumns = GraphicsPage::width / GraphicsPage::cellWidth;
constexpr int pageRows = GraphicsPage::rowCount;
constexpr int cellWidth = GraphicsPage::cellWidth;
constexpr int cellHeight = GraphicsPage::cellHeight;

using CellPixels = std::array<std::uint8_t, cellWidth * cellHeight>;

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

// The text a cell's pixels show, if they are one glyph in one colour on black.
std::optional<PageCell> textCell(const CellPixels& cell) {
  std::uint8_t ink = 0;
  Glyph bits{};
  for (int y = 0; y < cellHeight; ++y) {
    for (int x = 0; x < cellWidth; ++x) {
      std::uint8_t colour = cell[y * cellWidth + x];
      if (colour == 0) continue;
      if (ink != 0 && colour != ink) return std::nullopt;
      ink = colour;
      bits[y] |= static_cast<std::uint8_t>(0x80 >> x);
    }
  }
  auto found = glyphCodes().find(bits);
  if (found == glyphCodes().end()) return std::nullopt;
  return PageCell{found->second, 0, ink, 0};
}

bool uniform(const CellPixels& cell) {
  // Eight pixels at a time against the first one repeated.
  const std::uint64_t first = cell[0] * 0x0101010101010101ull;
  for (std::size_t at = 0; at < cell.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, cell.data() + at, 8);
    if (word != first) return false;
  }
  return true;
}

// The brightness of a palette colour, for choosing a cell's ink.
int brightness(const Rgb& c) {
  return 299 * c.r + 587 * c.g + 114 * c.b;
}

// A drawn cell's background, its commonest colour, and its ink, the
// brightest of the others: line work stands out bright from darker fills.
std::pair<std::uint8_t, std::uint8_t> paperAndInk(const CellPixels& cell) {
  std::array<int, 16> counts{};
  for (std::uint8_t colour : cell) ++counts[colour & 15];
  auto paper =
      static_cast<std::uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
  std::uint8_t ink = paper;
  for (int colour = 0; colour < 16; ++colour) {
    if (colour == paper || counts[colour] == 0) continue;
    if (ink == paper || brightness(standardPalette[colour]) > brightness(standardPalette[ink]))
      ink = static_cast<std::uint8_t>(colour);
  }
  return {paper, ink};
}

// The cell's ink as chafa sees it: 8 by 8 points, one for each pair of pixel
// rows. A pixel of a horizontal run moves to the nearest row where a line
// symbol draws (the top, middle or bottom of the cell), a pixel of a vertical
// run to the nearest such column, so that a line one pixel thin meets the
// nearest line symbol exactly instead of losing against a blank cell. A pixel
// of a diagonal (the slopes of a resistor or an amplifier) is widened by one
// point around, so that a diagonal symbol wins over a blank there.
std::uint64_t inkPoints(const CellPixels& cell, std::uint8_t inkColour) {
  constexpr int snap[8] = {0, 0, 4, 4, 4, 4, 7, 7};
  auto ink = [&](int x, int y) {
    return x >= 0 && x < cellWidth && y >= 0 && y < cellHeight &&
           cell[y * cellWidth + x] == inkColour;
  };
  std::uint64_t on = 0;
  auto set = [&](int x, int y) { on |= std::uint64_t{1} << (y * 8 + x); };
  for (int y = 0; y < cellHeight; ++y) {
    for (int x = 0; x < cellWidth; ++x) {
      if (!ink(x, y)) continue;
      bool across = ink(x - 1, y) || ink(x + 1, y);
      bool down = ink(x, y - 1) || ink(x, y + 1);
      if (across) set(x, snap[y / 2]);
      if (down) set(snap[x], y / 2);
      if (across || down) continue;
      for (int my = std::max(0, y / 2 - 1); my <= std::min(7, y / 2 + 1); ++my)
        for (int mx = std::max(0, x - 1); mx <= std::min(7, x + 1); ++mx) set(mx, my);
    }
  }
  return on;
}

}  // namespace

PageCells::PageCells(Symbols symbols) {
  const ModuleEntry module = loadModule(chafaModuleFile, chafaModuleEntry);
  if (!module.entry) throw std::runtime_error("the page cannot be drawn: " + module.error);
  picker_.reset(reinterpret_cast<decltype(&kelvoran_new_symbol_picker)>(module.entry)(symbols));
  if (!picker_) throw std::runtime_error("the page cannot be drawn: out of memory");
  // libchafa sets itself up on its first picking, and the font's table of
  // glyphs is made on its first use: both done here, with the loading.
  std::uint64_t nothing = 0;
  char32_t symbol = 0;
  picker_->pick(&nothing, 1, &symbol);
  glyphCodes();
}

PageCells::~PageCells() = default;

const std::vector<PageCell>& PageCells::render(std::span<const std::uint8_t> pixels, int scale) {
  makeCells(pixels, scale, nullptr);
  return cells_;
}

const std::vector<PageCell>& PageCells::render(const GraphicsPage& page, int scale) {
  makeCells(page.pixels(), scale, &page);
  return cells_;
}

void PageCells::makeCells(std::span<const std::uint8_t> pixels, int scale,
                          const GraphicsPage* cursor) {
  const std::size_t columns = static_cast<std::size_t>(pageColumns) * scale;
  if (scale != shownScale_) {
    cells_.assign(columns * pageRows * scale, PageCell{});
    shownPixels_.clear();
    shownScale_ = scale;
  }
  const bool known = shownPixels_.size() == pixels.size();
  const std::size_t rowBytes = static_cast<std::size_t>(cellHeight) * GraphicsPage::width;
  CellPixels cell{};
  std::array<bool, pageRows> changed{};
  for (int row = 0; row < pageRows; ++row) {
    const std::uint8_t* band = pixels.data() + row * rowBytes;
    // Most of a changed page is the same: a row of cells at a time first.
    if (known && std::memcmp(band, shownPixels_.data() + row * rowBytes, rowBytes) == 0) continue;
    changed[row] = true;
    for (int column = 0; column < pageColumns; ++column) {
      const std::size_t first = static_cast<std::size_t>(column) * cellWidth;
      bool same = known;
      for (int y = 0; y < cellHeight; ++y) {
        const std::size_t at = row * rowBytes + first + y * GraphicsPage::width;
        if (same && std::memcmp(pixels.data() + at, shownPixels_.data() + at, cellWidth) != 0)
          same = false;
        std::memcpy(cell.data() + y * cellWidth, pixels.data() + at, cellWidth);
      }
      if (same) continue;
      if (cursor) cursor->takeCursorOut(row + 1, column + 1, cell.data());
      const std::size_t at = row * scale * columns + column * scale;
      if (uniform(cell))
        blankBlock(cell[0], at, scale);
      else
        drawBlock(cell.data(), at, scale);
    }
  }
  pickPending();
  if (!known) {
    shownPixels_.assign(pixels.begin(), pixels.end());
    return;
  }
  for (int row = 0; row < pageRows; ++row)
    if (changed[row])
      std::copy_n(pixels.begin() + row * rowBytes, rowBytes, shownPixels_.begin() + row * rowBytes);
}

void PageCells::blankBlock(std::uint8_t colour, std::size_t at, int scale) {
  const std::size_t columns = static_cast<std::size_t>(pageColumns) * scale;
  for (int dy = 0; dy < scale; ++dy)
    for (int dx = 0; dx < scale; ++dx)
      cells_[at + dy * columns + dx] = PageCell{' ', 0, colour, colour};
}

// Makes the scale by scale terminal cells of one page cell of more than one
// colour, from `at` on.
void PageCells::drawBlock(const std::uint8_t* pixels, std::size_t at, int scale) {
  const std::size_t columns = static_cast<std::size_t>(pageColumns) * scale;
  CellPixels cell;
  std::copy_n(pixels, cell.size(), cell.begin());
  if (auto text = textCell(cell)) {
    blankBlock(0, at, scale);
    cells_[at] = *text;
    return;
  }
  // Each terminal cell of the block draws its part of the page cell, widened
  // to a whole cell's pixels.
  const int partWidth = cellWidth / scale;
  const int partHeight = cellHeight / scale;
  for (int dy = 0; dy < scale; ++dy) {
    for (int dx = 0; dx < scale; ++dx) {
      CellPixels part;
      for (int y = 0; y < cellHeight; ++y)
        for (int x = 0; x < cellWidth; ++x)
          part[y * cellWidth + x] =
              cell[(dy * partHeight + y / scale) * cellWidth + dx * partWidth + x / scale];
      const std::size_t where = at + dy * columns + dx;
      if (uniform(part)) {
        cells_[where] = PageCell{' ', 0, part[0], part[0]};
        continue;
      }
      auto [paper, ink] = paperAndInk(part);
      cells_[where] = PageCell{' ', U' ', ink, paper};
      pending_.push_back(Pending{where, inkPoints(part, ink)});
    }
  }
}

// Gives every shape of ink not seen before to the picker, a batch at a time,
// and the symbols to the cells that wait for them.
void PageCells::pickPending() {
  std::vector<std::uint64_t> unseen;
  for (const Pending& p : pending_)
    if (symbolOf_.emplace(p.ink, 0).second) unseen.push_back(p.ink);
  std::array<char32_t, SymbolPicker::batch> symbols{};
  for (std::size_t from = 0; from < unseen.size(); from += SymbolPicker::batch) {
    int count = static_cast<int>(std::min<std::size_t>(SymbolPicker::batch, unseen.size() - from));
    picker_->pick(unseen.data() + from, count, symbols.data());
    for (int i = 0; i < count; ++i) symbolOf_[unseen[from + i]] = symbols[i];
  }
  for (const Pending& p : pending_) cells_[p.cell].symbol = symbolOf_[p.ink];
  pending_.clear();
}

}  // namespace kelvoran
