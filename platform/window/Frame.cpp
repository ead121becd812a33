#include "platform/window/Frame.h"

#include <algorithm>
#include <array>

#include "screen/Font.h"

namespace kelvoran {

namespace {

// The standard palette as opaque 0xAARRGGBB pixels.
std::array<std::uint32_t, 16> paletteArgb() {
  std::array<std::uint32_t, 16> argb{};
  for (int i = 0; i < 16; ++i) {
    const Rgb& c = standardPalette[i];
    argb[i] = 0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
  }
  return argb;
}

constexpr int cellWidth = 8;
constexpr int cellHeight = 16;

// The line-input cursor fills the bottom 2 scanlines of its cell in overwrite
// mode and the lower half in insert mode, in the cell's foreground colour.
constexpr int overwriteCursorTop = cellHeight - 2;
constexpr int insertCursorTop = cellHeight / 2;

void composeText(const TextScreen& text, bool blinkOn, const std::array<std::uint32_t, 16>& argb,
                 std::uint32_t* out) {
  for (int row = 1; row <= TextScreen::rowCount; ++row) {
    for (int column = 1; column <= TextGrid::columns; ++column) {
      const Cell& cell = text.cell(row, column);
      const Glyph& shape = glyph(cell.ch);
      const std::uint32_t fg = argb[cell.fg & 15];
      const std::uint32_t bg = argb[cell.bg & 15];
      const bool showGlyph = blinkOn || !cell.blink;
      std::uint32_t* origin =
          out + (row - 1) * cellHeight * Frame::width + (column - 1) * cellWidth;
      for (int y = 0; y < cellHeight; ++y) {
        const std::uint8_t bits = showGlyph ? shape[y] : 0;
        std::uint32_t* line = origin + y * Frame::width;
        for (int x = 0; x < cellWidth; ++x) line[x] = (bits & (0x80 >> x)) ? fg : bg;
      }
    }
  }
  if (!text.inputCursorVisible() || !blinkOn) return;
  const int row = text.inputCursorRow();
  const int column = text.inputCursorColumn();
  const std::uint32_t colour = argb[text.cell(row, column).fg & 15];
  const int top = text.insertMode() ? insertCursorTop : overwriteCursorTop;
  std::uint32_t* origin = out + (row - 1) * cellHeight * Frame::width + (column - 1) * cellWidth;
  for (int y = top; y < cellHeight; ++y) std::fill_n(origin + y * Frame::width, cellWidth, colour);
}

}  // namespace

void composeFrame(const Screens& screens, bool blinkOn, Frame& frame) {
  static_assert(TextScreen::rowCount * cellHeight <= Frame::maxHeight);
  static_assert(GraphicsPage::width == Frame::width && GraphicsPage::height == Frame::maxHeight);
  const std::array<std::uint32_t, 16> argb = paletteArgb();
  if (screens.pageShown()) {
    frame.height = GraphicsPage::height;
    std::transform(screens.page.pixels().begin(), screens.page.pixels().end(), frame.pixels.begin(),
                   [&](std::uint8_t colour) { return argb[colour & 15]; });
  } else {
    frame.height = TextScreen::rowCount * cellHeight;
    composeText(screens.text, blinkOn, argb, frame.pixels.data());
  }
}

bool somethingBlinks(const Screens& screens) {
  if (screens.pageShown()) return false;
  const TextScreen& text = screens.text;
  if (text.inputCursorVisible()) return true;
  for (int row = 1; row <= TextScreen::rowCount; ++row) {
    for (int column = 1; column <= TextGrid::columns; ++column) {
      if (text.cell(row, column).blink) return true;
    }
  }
  return false;
}

}  // namespace kelvoran
