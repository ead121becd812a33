// The page's journey as a picture: where it stands in the terminal and what
// is sent to draw it there and to take it off.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/terminal/PictureProtocols.h"
#include "platform/terminal/TerminalCodes.h"

namespace kelvoran {

// The size of one of the terminal's cells in its own pixels; 0 where the
// terminal did not say.
struct CellSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const CellSize&, const CellSize&) = default;
};

// The cell sizes believed, in pixels, wherever a terminal claims one (its
// window size or a reply): from 4 to 64 wide and from 8 to 128 high. A size
// outside them is no size: the terminal is taken not to know its cells.
inline constexpr CellSize smallestCell{4, 8};
inline constexpr CellSize largestCell{64, 128};

// The cell size claimed, where it is believed; else none (0 by 0).
CellSize believedCell(CellSize claimed);

// The largest picture sent, in the terminal's pixels, whatever the terminal
// claims to show: 4096 by 4096, six times the page's width.
inline constexpr int largestPicture = 4096;

// The largest image a terminal shows, in its pixels; 0 where it did not say.
struct ImageLimit {
  int width = 0;
  int height = 0;
  friend bool operator==(const ImageLimit&, const ImageLimit&) = default;
};

// Where the page's picture stands in a terminal: its scale (each page pixel a
// square of scale by scale terminal pixels), the cells it covers from the top
// left, and the cell size it was laid out for.
struct PictureLayout {
  int scale = 0;  // 0: the page does not fit
  int columns = 0;
  int rows = 0;
  CellSize cell;
  friend bool operator==(const PictureLayout&, const PictureLayout&) = default;
};

// The graphics page shown as an image of its own pixels in a terminal that
// can show images. Each page pixel is a block of one colour of the 16, the
// largest whole multiple of the page that fits the terminal's pixels where the
// cells' size is known; where it is not, the image is 80 by 30 cells and the
// terminal fits it to them. Once the picture is shown, a change of the page
// sends only the terminal rows whose pixels changed.
class PagePicture {
 public:
  // Loads the PNG encoder where the protocol takes PNG files (kitty, iTerm2);
  // throws std::runtime_error when its module cannot be loaded. The cursor
  // is moved with `codes`.
  PagePicture(PixelProtocol protocol, TerminalCodes codes);
  ~PagePicture();
  PagePicture(const PagePicture&) = delete;
  PagePicture& operator=(const PagePicture&) = delete;

  // Where the picture goes in a terminal of `rows` by `columns` cells, leaving
  // `freeColumns` on its right (for the side panel) where it can. A protocol
  // whose images scroll the terminal when they end on the bottom row keeps a
  // row below the picture.
  // The picture is no larger than `limit`, where that is known, nor than
  // largestPicture either way; a cell size not believed is taken as unknown.
  static PictureLayout layout(PixelProtocol protocol, int rows, int columns, CellSize cell,
                              int freeColumns, ImageLimit limit = {});

  // The bytes that bring the terminal's picture to the page's pixels (640 by
  // 480 colour numbers): the whole picture first and after forget() or a
  // change of layout, then only the rows that changed (all of them for sixel
  // where the cells' size is not known); empty when nothing did. Null when
  // the encoder fails (out of memory). The cursor is left anywhere.
  std::optional<std::string> update(std::span<const std::uint8_t> pixels,
                                    const PictureLayout& layout);

  // The bytes of the last update() are out: the terminal shows `pixels`, the
  // page as update() was given it, which the next update() is compared with.
  // Told once they are written, so that the copy costs the page nothing.
  void sent(std::span<const std::uint8_t> pixels);

  // The terminal no longer shows the picture (its screen was cleared).
  void forget();

  // The bytes that take the picture off the terminal where clearing its
  // cells does not (kitty's images lie above the text); empty for the others.
  std::string erase() const { return std::string(protocol_.erase); }

 private:
  const PictureProtocol& protocol_;
  TerminalCodes codes_;
  std::unique_ptr<PngEncoder> png_;  // null where the protocol takes no PNG
  std::vector<std::uint8_t> shown_;  // the page's pixels as last shown; empty when none are
  PictureLayout shownLayout_;
  std::optional<PictureLayout> sending_;  // the layout of bytes made and not yet sent
};

}  // namespace kelvoran
