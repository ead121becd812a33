#include "platform/terminal/PageCells.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

#include "platform/Module.h"
#include "screen/Font.h"

namespace kelvoran {

namespace {

constexpr int columns = GraphicsPage::width / GraphicsPage::cellWidth;
constexpr int rows = GraphicsPage::rowCount;
constexpr std::uint8_t cursorGlyph = 220;  // the lower half block

// The pixels of one cell, row by row.
using CellPixels = std::array<std::uint8_t, GraphicsPage::cellWidth * GraphicsPage::cellHeight>;

// Each glyph bitmap of the font and the code it belongs to. Where codes share
// a bitmap (the blanks 0, 32 and 255) printable ASCII wins, then the upper
// half, then the graphic glyphs of the control codes.
const std::map<Glyph, std::uint8_t>& glyphCodes() {
  static const std::map<Glyph, std::uint8_t> codes = [] {
    std::map<Glyph, std::uint8_t> out;
    auto add = [&](int from, int to) {
      for (int code = from; code <= to; ++code)
        out.emplace(glyph(code), static_cast<std::uint8_t>(code));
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
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      std::uint8_t colour = cell[y * 8 + x];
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
std::array<bool, 64> inkPoints(const CellPixels& cell, std::uint8_t inkColour) {
  constexpr int snap[8] = {0, 0, 4, 4, 4, 4, 7, 7};
  auto ink = [&](int x, int y) {
    return x >= 0 && x < 8 && y >= 0 && y < 16 && cell[y * 8 + x] == inkColour;
  };
  std::array<bool, 64> on{};
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (!ink(x, y)) continue;
      bool across = ink(x - 1, y) || ink(x + 1, y);
      bool down = ink(x, y - 1) || ink(x, y + 1);
      if (across) on[snap[y / 2] * 8 + x] = true;
      if (down) on[(y / 2) * 8 + snap[x]] = true;
      if (across || down) continue;
      for (int my = std::max(0, y / 2 - 1); my <= std::min(7, y / 2 + 1); ++my)
        for (int mx = std::max(0, x - 1); mx <= std::min(7, x + 1); ++mx) on[my * 8 + mx] = true;
    }
  }
  return on;
}

}  // namespace

// The symbol picker of the module, and the buffer for the ink of one row.
struct PageCells::Chafa {
  std::unique_ptr<SymbolPicker> picker;
  std::vector<std::uint8_t> mask = std::vector<std::uint8_t>(GraphicsPage::width * 8 * 3);
};

PageCells::PageCells(Symbols symbols) : chafa_(std::make_unique<Chafa>()) {
  const ModuleEntry module = loadModule(chafaModuleFile, chafaModuleEntry);
  if (!module.entry) throw std::runtime_error("the page cannot be drawn: " + module.error);
  chafa_->picker.reset(
      reinterpret_cast<decltype(&kelvoran_new_symbol_picker)>(module.entry)(symbols));
  if (!chafa_->picker) throw std::runtime_error("the page cannot be drawn: out of memory");
}

PageCells::~PageCells() = default;

std::vector<PageCell> PageCells::render(std::span<const std::uint8_t> pixels,
                                        std::optional<XorCursor> cursor) {
  std::vector<PageCell> cells(columns * rows);
  std::vector<std::uint8_t>& mask = chafa_->mask;
  CellPixels cell{};
  for (int row = 0; row < rows; ++row) {
    std::fill(mask.begin(), mask.end(), 0);
    bool drawn = false;
    for (int column = 0; column < columns; ++column) {
      for (int y = 0; y < 16; ++y) {
        auto start = pixels.begin() + (row * 16 + y) * GraphicsPage::width + column * 8;
        std::copy(start, start + 8, cell.begin() + y * 8);
      }
      if (cursor && cursor->row == row + 1 && cursor->column == column + 1) {
        const Glyph& bar = glyph(cursorGlyph);
        for (int y = 0; y < 16; ++y)
          for (int x = 0; x < 8; ++x)
            if (bar[y] & (0x80 >> x)) cell[y * 8 + x] ^= static_cast<std::uint8_t>(cursor->color);
      }
      PageCell& out = cells[row * columns + column];
      if (auto text = textCell(cell)) {
        out = *text;
        continue;
      }
      auto [paper, ink] = paperAndInk(cell);
      out = PageCell{' ', U' ', ink, paper};
      drawn = true;
      std::array<bool, 64> points = inkPoints(cell, ink);
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          std::size_t at = (y * GraphicsPage::width + column * 8 + x) * 3;
          mask[at] = mask[at + 1] = mask[at + 2] = points[y * 8 + x] ? 0xFF : 0;
        }
      }
    }
    if (!drawn) continue;
    std::array<char32_t, columns> symbols{};
    chafa_->picker->pickRow(mask.data(), symbols.data());
    for (int column = 0; column < columns; ++column) {
      PageCell& out = cells[row * columns + column];
      if (out.symbol) out.symbol = symbols[column];
    }
  }
  return cells;
}

}  // namespace kelvoran
