#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "TextGrid.h"

namespace kelvoran {

struct Rgb {
  std::uint8_t r, g, b;
};

// The 16 standard colours as 8-bit levels 0x00, 0x55, 0xAA, 0xFF.
extern const std::array<Rgb, 16> standardPalette;

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// The 640 by 480 page of 16 colours with its drawing verbs and a text grid of
// 80 by 30 cells of 8 by 16 pixels over the same pixels (window rows 1-29).
// Every verb clips to the page.
class GraphicsPage : public TextGrid {
 public:
  static constexpr int width = 640;
  static constexpr int height = 480;
  static constexpr int rowCount = 30;
  static constexpr int cellWidth = 8;
  static constexpr int cellHeight = 16;

  GraphicsPage();

  // Shows the page: every pixel 0, current colour 15, text cursor at 1, 1.
  // Changes nothing while the page is already shown.
  void open();
  // Takes the page off the display and discards its contents.
  void close();
  bool isOpen() const { return open_; }

  void setColor(int color);
  int color() const { return color_; }

  void drawLine(int x1, int y1, int x2, int y2);
  void drawBox(int x1, int y1, int x2, int y2);
  void floodFill(int x, int y, int paint, int border);
  void drawCircle(int cx, int cy, double radius);
  void plot(int x, int y);
  void drawPenPath(std::string_view path);

  Point pen() const { return pen_; }
  std::uint8_t pixel(int x, int y) const { return pixels_[y * width + x]; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  void putCell(int row, int column, std::uint8_t ch) override;

 protected:
  void scrollWindow() override;
  void drawInputCursor(int row, int column, bool insertMode) override;

 private:
  std::vector<std::uint8_t> pixels_;
  bool open_ = false;
  int color_ = 15;
  Point pen_{};
};

}  // namespace kelvoran
