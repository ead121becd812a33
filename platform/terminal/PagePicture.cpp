// The graphics page as an image in a terminal: layout, scaling and the rows
// that changed, each protocol's images made by its own encoder.
#include "platform/terminal/PagePicture.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/Module.h"
#include "screen/GraphicsPage.h"

namespace kelvoran {

namespace {

constexpr int pageWidth = GraphicsPage::width;
constexpr int pageHeight = GraphicsPage::height;

// The cell size a picture is laid out for: the terminal's, or where it is not
// known the page's own cell, so that the picture is the page's 80 by 30 cells.
CellSize layoutCell(CellSize cell) {
  if (cell.width > 0 && cell.height > 0) return cell;
  return {GraphicsPage::cellWidth, GraphicsPage::cellHeight};
}

int ceilDiv(int a, int b) {
  return (a + b - 1) / b;
}

}  // namespace

CellSize believedCell(CellSize claimed) {
  if (claimed.width < smallestCell.width || claimed.width > largestCell.width ||
      claimed.height < smallestCell.height || claimed.height > largestCell.height)
    return {};
  return claimed;
}

PagePicture::PagePicture(PixelProtocol protocol, TerminalCodes codes)
    : protocol_(pictureProtocol(protocol)), codes_(std::move(codes)) {
  if (!protocol_.usesPng) return;
  const ModuleEntry module = loadModule(pngModuleFile, pngEncoderEntry);
  if (!module.entry) throw std::runtime_error("the page cannot be drawn: " + module.error);
  png_.reset(reinterpret_cast<decltype(&kelvoran_new_png_encoder)>(module.entry)());
  if (!png_) throw std::runtime_error("the page cannot be drawn: out of memory");
}

PagePicture::~PagePicture() = default;

PictureLayout PagePicture::layout(PixelProtocol protocol, int rows, int columns, CellSize cell,
                                  int freeColumns, ImageLimit limit) {
  cell = believedCell(cell);
  const bool known = cell.width > 0 && cell.height > 0;
  const CellSize used = layoutCell(cell);
  const int usableRows = rows - (pictureProtocol(protocol).rowBelow ? 1 : 0);
  PictureLayout best;
  PictureLayout bestWithRoom;
  // The page is wider than high: its width bounds the scale.
  static_assert(pageWidth >= pageHeight);
  for (int scale = known ? largestPicture / pageWidth : 1; scale >= 1; --scale) {
    PictureLayout at{scale, ceilDiv(pageWidth * scale, used.width),
                     ceilDiv(pageHeight * scale, used.height), cell};
    if (at.rows > usableRows || at.columns > columns) continue;
    if ((limit.width > 0 && pageWidth * scale > limit.width) ||
        (limit.height > 0 && pageHeight * scale > limit.height))
      continue;
    if (best.scale == 0) best = at;
    if (at.columns + freeColumns <= columns) {
      bestWithRoom = at;
      break;
    }
  }
  return bestWithRoom.scale ? bestWithRoom : best;
}

std::optional<std::string> PagePicture::update(std::span<const std::uint8_t> pixels,
                                               const PictureLayout& layout) {
  const CellSize cell = layoutCell(layout.cell);
  const int scale = layout.scale;
  int first = 0;
  int last = pageHeight - 1;
  std::string out;
  // A sixel image stands where the cursor is, at the top of a row: where the
  // rows' height is not known, only the page's top is surely one.
  const bool rowsKnown = protocol_.rowByRow || layout.cell.height > 0;
  const bool same = !shown_.empty() && layout == shownLayout_;
  if (same && std::equal(pixels.begin(), pixels.end(), shown_.begin())) return out;
  if (same && rowsKnown) {
    while (first < pageHeight &&
           std::equal(pixels.begin() + first * pageWidth, pixels.begin() + (first + 1) * pageWidth,
                      shown_.begin() + first * pageWidth))
      ++first;
    while (std::equal(pixels.begin() + last * pageWidth, pixels.begin() + (last + 1) * pageWidth,
                      shown_.begin() + last * pageWidth))
      --last;
  } else {
    out = erase();
  }
  // The changed page rows in the terminal's pixels, and the terminal rows
  // they lie on: one image from the top of the first to the end of the
  // change, or one image for each.
  const int top = first * scale;
  const int bottom = (last + 1) * scale;
  const int width = layout.columns * cell.width;  // whole cells
  const int firstRow = top / cell.height;
  const int lastRow = (bottom - 1) / cell.height;
  for (int row = firstRow; row <= lastRow; ++row) {
    if (protocol_.eraseRow && same) out += protocol_.eraseRow(row);
    out += codes_.cursorTo(row, 0);
    PictureBand band{pixels, scale, row * cell.height, cell.height, width, layout.columns, 1};
    if (!protocol_.rowByRow) {
      band.height = bottom - band.top;
      band.rows = lastRow - firstRow + 1;
      row = lastRow;
    }
    if (!protocol_.encode(out, band, png_.get())) return std::nullopt;
  }
  sending_ = layout;
  return out;
}

void PagePicture::sent(std::span<const std::uint8_t> pixels) {
  if (!sending_) return;
  shown_.assign(pixels.begin(), pixels.end());
  shownLayout_ = *sending_;
  sending_.reset();
}

void PagePicture::forget() {
  shown_.clear();
  sending_.reset();
}

}  // namespace kelvoran
