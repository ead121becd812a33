// Step one of the page's journey in symbols: the graphics page's pixels, cell
// by cell, as terminal cells.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "screen/GraphicsPage.h"

namespace kelvoran {

// One terminal cell of the graphics page: a printed character in its colour
// on black, a blank in the colour of a cell of one colour, or the symbol that
// best draws a cell's pixels in two colours. Colours are PC numbers 0-15.
struct PageCell {
  std::uint8_t code = ' ';  // the code page 437 character, when symbol is 0
  char32_t symbol = 0;      // the drawing symbol, when the cell holds no text
  std::uint8_t fg = 0;
  std::uint8_t bg = 0;
  friend bool operator==(const PageCell&, const PageCell&) = default;
};

// The part of the page's cells that needs libchafa. It lives in the module
// kelvoran-chafa.so, which PageCells loads when the page is first shown: the
// text screen needs neither libchafa nor the GLib under it, and the program
// starts without them.
class SymbolPicker {
 public:
  // The cells the picker takes in one call.
  static constexpr int batch = 80;

  virtual ~SymbolPicker() = default;

  // The symbols that best draw `count` (up to `batch`) cells of ink, each 8
  // by 8 points given as 64 bits, bit y * 8 + x for the point at column x of
  // row y.
  virtual void pick(const std::uint64_t* ink, int count, char32_t* symbols) = 0;
};

// Turns the page's pixels into terminal cells, `scale` by `scale` of them for
// each cell of the page. A page cell of one colour is a block of blanks in
// that colour. A page cell whose pixels are exactly a glyph of the screen font
// in one colour on black shows that character in the top left cell of its
// block, the rest of the block blank. Every other cell is drawn in its two
// main colours: the commonest as the background, the next as the ink, and
// libchafa picks the symbol whose shape best matches where the ink lies.
// Only the page cells whose pixels changed since the last call are drawn
// again, and the symbol picked for a shape of ink is remembered: a page is
// mostly the same few shapes.
class PageCells {
 public:
  enum class Symbols { Unicode, Ascii };

  // Loads the symbol picker; throws std::runtime_error when its module
  // cannot be loaded.
  explicit PageCells(Symbols symbols);
  ~PageCells();
  PageCells(const PageCells&) = delete;
  PageCells& operator=(const PageCells&) = delete;

  // The 80 * scale by 30 * scale cells, row by row, for 640 by 480 pixels of
  // colour numbers (the page without its input cursor: the terminal shows its
  // own). The scale is 1, 2 or 4.
  const std::vector<PageCell>& render(std::span<const std::uint8_t> pixels, int scale = 1);

  // The same for the page as it is now, its input cursor left out: the
  // terminal shows its own.
  const std::vector<PageCell>& render(const GraphicsPage& page, int scale = 1);

 private:
  struct Pending {
    std::size_t cell;  // the index of the terminal cell waiting for its symbol
    std::uint64_t ink;
  };
  void drawBlock(const std::uint8_t* cell, std::size_t at, int scale);
  // A block of blanks in one colour.
  void blankBlock(std::uint8_t colour, std::size_t at, int scale);
  void pickPending();
  // Makes the cells of the pixels, taking the input cursor of `cursor`, if
  // given, out of them, and keeps the pixels (the rows of cells that
  // changed) as the ones shown.
  void makeCells(std::span<const std::uint8_t> pixels, int scale, const GraphicsPage* cursor);

  std::unique_ptr<SymbolPicker> picker_;
  std::vector<std::uint8_t> shownPixels_;  // the pixels the cells were made from
  int shownScale_ = 0;
  std::vector<PageCell> cells_;
  std::vector<Pending> pending_;
  std::unordered_map<std::uint64_t, char32_t> symbolOf_;  // the symbols picked so far
};

// The entry point of the module kelvoran-chafa.so: a new symbol picker that
// draws with the symbols of a UTF-8 terminal or with ASCII only, or null.
extern "C" SymbolPicker* kelvoran_new_symbol_picker(PageCells::Symbols symbols) noexcept;
inline constexpr char chafaModuleFile[] = "kelvoran-chafa.so";
inline constexpr char chafaModuleEntry[] = "kelvoran_new_symbol_picker";

}  // namespace kelvoran
