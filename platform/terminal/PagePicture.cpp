// The graphics page as an image in a terminal: layout, scaling and the rows
// that changed; sixel is written here from the colour numbers, kitty and
// iTerm2 by the module's encoder.
#include "platform/terminal/PagePicture.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Module.h"
#include "platform/terminal/PageCells.h"
#include "platform/terminal/SixelImage.h"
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

std::string cursorTo(int row) {
  return "\x1b[" + std::to_string(row + 1) + "H";
}

}  // namespace

CellSize believedCell(CellSize claimed) {
  if (claimed.width < smallestCell.width || claimed.width > largestCell.width ||
      claimed.height < smallestCell.height || claimed.height > largestCell.height)
    return {};
  return claimed;
}

PagePicture::PagePicture(PixelProtocol protocol) : protocol_(protocol) {
  if (protocol_ == PixelProtocol::Sixel) return;
  const ModuleEntry module = loadModule(chafaModuleFile, imageEncoderEntry);
  if (!module.entry) throw std::runtime_error("the page cannot be drawn: " + module.error);
  encoder_.reset(reinterpret_cast<decltype(&kelvoran_new_image_encoder)>(module.entry)(protocol));
  if (!encoder_) throw std::runtime_error("the page cannot be drawn: out of memory");
}

PagePicture::~PagePicture() = default;

PictureLayout PagePicture::layout(PixelProtocol protocol, int rows, int columns, CellSize cell,
                                  int freeColumns, ImageLimit limit) {
  cell = believedCell(cell);
  const bool known = cell.width > 0 && cell.height > 0;
  const CellSize used = layoutCell(cell);
  const int usableRows = rows - (protocol == PixelProtocol::Kitty ? 0 : 1);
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

std::optional<std::string> PagePicture::rowsImage(std::span<const std::uint8_t> pixels,
                                                  const PictureLayout& layout, int top,
                                                  int height) {
  const int scale = layout.scale;
  const CellSize cell = layoutCell(layout.cell);
  const int width = layout.columns * cell.width;  // whole cells
  rgb_.resize(static_cast<std::size_t>(width) * height * 3);
  std::uint8_t* out = rgb_.data();
  for (int y = top; y < top + height; ++y) {
    const bool onPage = y < pageHeight * scale;
    const std::uint8_t* row = pixels.data() + (y / scale) * pageWidth;
    for (int x = 0; x < width; ++x) {
      const Rgb& c = standardPalette[onPage && x < pageWidth * scale ? row[x / scale] & 15 : 0];
      *out++ = c.r;
      *out++ = c.g;
      *out++ = c.b;
    }
  }
  std::size_t length = 0;
  const char* bytes =
      encoder_->encode(rgb_.data(), width, height, layout.columns, height / cell.height, length);
  if (!bytes) return std::nullopt;
  return cursorTo(top / cell.height) + std::string(bytes, length);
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
  const bool rowsKnown = protocol_ != PixelProtocol::Sixel || layout.cell.height > 0;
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
  } else if (protocol_ == PixelProtocol::Kitty) {
    out = erase();
  }
  // The changed page rows in the terminal's pixels, and the terminal rows
  // they lie on.
  const int top = first * scale;
  const int bottom = (last + 1) * scale;
  if (protocol_ == PixelProtocol::Sixel) {
    // One image from the top of a terminal row to the end of the change.
    const int row = top / cell.height;
    out += cursorTo(row);
    appendSixelImage(out, {pixels, pageWidth, pageHeight},
                     {scale, row * cell.height, bottom - row * cell.height});
  } else {
    // One image for each terminal row, so that a row can be replaced alone.
    for (int row = top / cell.height; row <= (bottom - 1) / cell.height; ++row) {
      if (protocol_ == PixelProtocol::Kitty && same)
        out += "\x1b_Ga=d,d=Y,y=" + std::to_string(row + 1) + ",q=2\x1b\\";
      std::optional<std::string> image = rowsImage(pixels, layout, row * cell.height, cell.height);
      if (!image) return std::nullopt;
      out += *image;
    }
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

std::string PagePicture::erase() const {
  return protocol_ == PixelProtocol::Kitty ? "\x1b_Ga=d,d=A,q=2\x1b\\" : "";
}

}  // namespace kelvoran
