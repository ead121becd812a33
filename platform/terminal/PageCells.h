#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "screen/GraphicsPage.h"

namespace kelvoran {

// One of the 80 by 30 cells that show the graphics page in a terminal: a
// printed character in its colour on black, or the symbol that best draws the
// cell's pixels in two colours. Colours are PC numbers 0-15.
struct PageCell {
  std::uint8_t code = ' ';  // the code page 437 character, when symbol is 0
  char32_t symbol = 0;      // the drawing symbol, when the cell holds no text
  std::uint8_t fg = 0;
  std::uint8_t bg = 0;
  friend bool operator==(const PageCell&, const PageCell&) = default;
};

// The cell where the page shows its input cursor, and the colour the cursor's
// glyph was combined with.
struct XorCursor {
  int row = 1;
  int column = 1;
  int color = 15;
};

// The part of the page's cells that needs libchafa. It lives in the module
// kelvoran-chafa.so, which PageCells loads when the page is first shown: the
// text screen needs neither libchafa nor the GLib under it, and the program
// starts without them.
class SymbolPicker {
 public:
  virtual ~SymbolPicker() = default;

  // The symbols of the 80 cells of one row that best draw its ink, given as
  // 640 by 8 points of 8-bit RGB, white ink on black (a cell is 8 by 8 points,
  // one for each pair of its pixel rows).
  virtual void pickRow(const std::uint8_t* ink, char32_t* symbols) = 0;
};

// Turns the page's pixels into cells. A cell whose pixels are exactly a glyph
// of the screen font in one colour on black shows that character. Every other
// cell is drawn in its two main colours: the commonest as the background, the
// next as the ink, and libchafa picks the symbol whose shape best matches
// where the ink lies.
class PageCells {
 public:
  enum class Symbols { Unicode, Ascii };

  // Loads the symbol picker; throws std::runtime_error when its module
  // cannot be loaded.
  explicit PageCells(Symbols symbols);
  ~PageCells();
  PageCells(const PageCells&) = delete;
  PageCells& operator=(const PageCells&) = delete;

  // The 80 by 30 cells, row by row, for 640 by 480 pixels of colour numbers.
  // At the input cursor's cell its exclusive-or glyph is taken off first, so
  // that the character under it is recognised (the terminal shows its own
  // cursor there).
  std::vector<PageCell> render(std::span<const std::uint8_t> pixels,
                               std::optional<XorCursor> cursor);

 private:
  struct Chafa;
  std::unique_ptr<Chafa> chafa_;
};

// The entry point of the module kelvoran-chafa.so: a new symbol picker that
// draws with the symbols of a UTF-8 terminal or with ASCII only, or null.
extern "C" SymbolPicker* kelvoran_new_symbol_picker(PageCells::Symbols symbols) noexcept;
inline constexpr char chafaModuleFile[] = "kelvoran-chafa.so";
inline constexpr char chafaModuleEntry[] = "kelvoran_new_symbol_picker";

}  // namespace kelvoran
