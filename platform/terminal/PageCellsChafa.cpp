// The module kelvoran-chafa.so: the symbol picker of the page's cells on
// libchafa, loaded by PageCells when the page is first shown in symbols.
#include <chafa.h>

#include <memory>
#include <new>

#include "platform/terminal/PageCells.h"

namespace kelvoran {

namespace {

constexpr int columns = SymbolPicker::batch;
constexpr int points = 8;  // a cell is 8 by 8 points

// The symbols a drawn cell may become in a UTF-8 terminal.
constexpr char32_t thinSymbols[] = {
    U'─', U'│', U'┌', U'┐', U'└', U'┘', U'├', U'┤', U'┬', U'┴', U'┼',
    U'╱', U'╲', U'╳', U'╴', U'╵', U'╶', U'╷', U'▁', U'▔', U'▏', U'▕',
};

struct SymbolMapDeleter {
  void operator()(ChafaSymbolMap* map) const { chafa_symbol_map_unref(map); }
};
struct CanvasDeleter {
  void operator()(ChafaCanvas* canvas) const { chafa_canvas_unref(canvas); }
};

// Chafa sees the ink of a batch of cells side by side as white on black, each
// cell the 8 by 8 square chafa's symbols are made of. A cell's symbol depends
// on its own ink alone, so cells from anywhere on the page share a batch.
class ChafaPicker final : public SymbolPicker {
 public:
  explicit ChafaPicker(PageCells::Symbols symbols) {
    // One page of 2400 cells is quickly done in one thread, without a pool of
    // threads kept for the rest of the run.
    chafa_set_n_threads(1);
    std::unique_ptr<ChafaSymbolMap, SymbolMapDeleter> map(chafa_symbol_map_new());
    if (symbols == PageCells::Symbols::Unicode) {
      // Thin lines, corners, tees, diagonals and half lines, and the eighth
      // blocks at the four edges of a cell: what a schematic is made of.
      chafa_symbol_map_add_by_tags(map.get(), CHAFA_SYMBOL_TAG_SPACE);
      for (gunichar symbol : thinSymbols) chafa_symbol_map_add_by_range(map.get(), symbol, symbol);
    } else {
      chafa_symbol_map_add_by_tags(map.get(), CHAFA_SYMBOL_TAG_ASCII);
    }
    ChafaCanvasConfig* config = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(config, columns, 1);
    chafa_canvas_config_set_cell_geometry(config, points, points);
    chafa_canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_SYMBOLS);
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_FGBG);
    chafa_canvas_config_set_fg_color(config, 0xFFFFFF);
    chafa_canvas_config_set_bg_color(config, 0x000000);
    chafa_canvas_config_set_symbol_map(config, map.get());
    chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
    chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
    chafa_canvas_config_set_work_factor(config, 1.0f);
    canvas_.reset(chafa_canvas_new(config));
    chafa_canvas_config_unref(config);
  }

  void pick(const std::uint64_t* ink, int count, char32_t* symbols) override {
    for (int cell = 0; cell < columns; ++cell) {
      std::uint64_t on = cell < count ? ink[cell] : 0;
      for (int y = 0; y < points; ++y) {
        for (int x = 0; x < points; ++x) {
          std::uint8_t* rgb = &image_[(y * columns * points + cell * points + x) * 3];
          rgb[0] = rgb[1] = rgb[2] = (on >> (y * points + x)) & 1 ? 0xFF : 0;
        }
      }
    }
    chafa_canvas_draw_all_pixels(canvas_.get(), CHAFA_PIXEL_RGB8, image_, columns * points, points,
                                 columns * points * 3);
    for (int cell = 0; cell < count; ++cell)
      symbols[cell] = static_cast<char32_t>(chafa_canvas_get_char_at(canvas_.get(), cell, 0));
  }

 private:
  std::unique_ptr<ChafaCanvas, CanvasDeleter> canvas_;
  std::uint8_t image_[columns * points * points * 3];
};

}  // namespace

// No exception leaves the module (the program has a C++ runtime of its own):
// a picker that cannot be made is a null one.
extern "C" __attribute__((visibility("default"))) SymbolPicker* kelvoran_new_symbol_picker(
    PageCells::Symbols symbols) noexcept {
  return new (std::nothrow) ChafaPicker(symbols);
}

}  // namespace kelvoran
