#include "GraphicsPage.h"

namespace kelvoran {

// Placeholder until the graphics page lands.
const std::array<Rgb, 16> standardPalette{};

GraphicsPage::GraphicsPage() : TextGrid(rowCount, rowCount - 1), pixels_(width * height, 0) {}
void GraphicsPage::open() { open_ = true; }
void GraphicsPage::close() { open_ = false; }
void GraphicsPage::setColor(int color) { color_ = color; }
void GraphicsPage::drawLine(int, int, int, int) {}
void GraphicsPage::drawBox(int, int, int, int) {}
void GraphicsPage::floodFill(int, int, int, int) {}
void GraphicsPage::drawCircle(int, int, double) {}
void GraphicsPage::plot(int, int) {}
void GraphicsPage::drawPenPath(std::string_view) {}
void GraphicsPage::putCell(int, int, std::uint8_t) {}
void GraphicsPage::scrollWindow() {}
void GraphicsPage::drawInputCursor(int, int, bool) {}

}  // namespace kelvoran
