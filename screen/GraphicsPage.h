// The graphics page: 640 by 480 pixels of 16 colours with a text grid of 80
// by 30 cells, and its drawing verbs (lines, boxes, circles, fills, pen paths).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "PageSketch.h"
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

  // Sets the colour of all later text and drawing (0-15; other values keep
  // their low four bits).
  void setColor(int color);
  int color() const { return color_; }

  // Draws a straight line in the current colour, both ends included; the pen
  // goes to (x2, y2).
  void drawLine(int x1, int y1, int x2, int y2);
  // Draws the outline of the rectangle with opposite corners (x1, y1) and
  // (x2, y2), corners included; the pen goes to (x2, y2).
  void drawBox(int x1, int y1, int x2, int y2);
  // Paints the region around (x, y) enclosed by the border colour, whatever
  // colour its pixels had; nothing when (x, y) has the border colour. The pen
  // goes to (x, y).
  void floodFill(int x, int y, int paint, int border);
  // Draws the ring of the given radius around (cx, cy), centre not set; the
  // pen goes to the centre.
  void drawCircle(int cx, int cy, double radius);
  // Sets one pixel to the current colour; the pen goes there.
  void plot(int x, int y);
  // Draws a path of moves (U D L R E F G H, each with a count) from the pen,
  // which ends at the last move's end; each move's stroke is added to
  // `strokes` where it is given.
  void drawPenPath(std::string_view path, std::vector<SketchLine>* strokes = nullptr);

  Point pen() const { return pen_; }
  // The strokes the page was drawn with since it was opened, kept by whoever
  // draws on it (the schematic's steps) for a device that draws in symbols.
  PageSketch& sketch() { return sketch_; }
  const PageSketch& sketch() const { return sketch_; }
  std::uint8_t pixel(int x, int y) const { return pixels_[y * width + x]; }
  // All pixels, row by row from the top left.
  std::span<const std::uint8_t> pixels() const { return pixels_; }
  // Copies all pixels into `out` (width by height) as they are without the
  // input cursor's glyph, for a display that shows a cursor of its own.
  void pixelsWithoutCursor(std::span<std::uint8_t> out) const;

  void putCell(int row, int column, std::uint8_t ch) override;
  void putCells(int row, int column, std::string_view text) override;

 protected:
  void scrollWindow() override;
  void drawInputCursor(int row, int column, bool insertMode) override;

 private:
  static bool inside(long long x, long long y) {
    return x >= 0 && x < width && y >= 0 && y < height;
  }
  void setPixel(long long x, long long y);
  // Combines the input cursor's glyph by exclusive-or into the pixels of a
  // cell from its top left, `stride` pixels from one of its rows to the next.
  static void combineCursor(std::uint8_t* topLeft, std::size_t stride, int color);
  static std::uint8_t* cellTopLeft(std::uint8_t* pixels, int row, int column) {
    return pixels + static_cast<std::size_t>(row - 1) * cellHeight * width +
           (column - 1) * cellWidth;
  }
  void traceLine(Point from, Point to);

  std::vector<std::uint8_t> pixels_ = std::vector<std::uint8_t>(width * height);
  bool open_ = false;
  int color_ = 15;
  int cursorColor_ = 15;  // the colour the input cursor was combined with
  Point pen_{};
  PageSketch sketch_;
};

}  // namespace kelvoran
