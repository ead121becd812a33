// The screens as pictures of RGB pixels, as they show, for tests and
// kelvoran-design.
#include "platform/image/Image.h"

#include <algorithm>

#include "screen/Font.h"

namespace kelvoran {

namespace {

void putRgb(Image& image, int x, int y, const Rgb& colour) {
  auto* p = &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
  p[0] = colour.r;
  p[1] = colour.g;
  p[2] = colour.b;
}

Image blankImage(int width, int height) {
  return Image{width, height,
               std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
}

}  // namespace

Rgb Image::at(int x, int y) const {
  const auto* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
  return Rgb{p[0], p[1], p[2]};
}

Image renderPage(const GraphicsPage& page) {
  Image image = blankImage(GraphicsPage::width, GraphicsPage::height);
  for (int y = 0; y < GraphicsPage::height; ++y) {
    for (int x = 0; x < GraphicsPage::width; ++x) {
      putRgb(image, x, y, standardPalette[page.pixel(x, y) & 15]);
    }
  }
  return image;
}

Image renderTextScreen(const TextScreen& screen) {
  constexpr int cellWidth = GraphicsPage::cellWidth;
  constexpr int cellHeight = GraphicsPage::cellHeight;
  Image image = blankImage(TextGrid::columns * cellWidth, TextScreen::rowCount * cellHeight);
  for (int row = 1; row <= TextScreen::rowCount; ++row) {
    for (int column = 1; column <= TextGrid::columns; ++column) {
      const Cell& cell = screen.cell(row, column);
      const Glyph& shape = glyph(cell.ch);
      const Rgb& fg = standardPalette[cell.fg & 15];
      const Rgb& bg = standardPalette[cell.bg & 7];
      for (int line = 0; line < cellHeight; ++line) {
        for (int dot = 0; dot < cellWidth; ++dot) {
          const bool ink = shape[line] & (0x80 >> dot);
          putRgb(image, (column - 1) * cellWidth + dot, (row - 1) * cellHeight + line,
                 ink ? fg : bg);
        }
      }
    }
  }
  return image;
}

std::size_t differingPixels(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height) {
    return static_cast<std::size_t>(std::max(a.width * a.height, b.width * b.height));
  }
  std::size_t count = 0;
  for (std::size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
    if (!std::equal(a.rgb.begin() + i, a.rgb.begin() + i + 3, b.rgb.begin() + i)) ++count;
  }
  return count;
}

}  // namespace kelvoran
