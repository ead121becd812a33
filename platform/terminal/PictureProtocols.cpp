// Sixel, kitty and iTerm2: the layout rule, the encoder and the erase of
// each (the questions that find which one a terminal shows are
// TerminalQuery's). Sixel is written from the colour numbers; kitty and
// iTerm2 take a PNG file of the band, in base64.
#include "platform/terminal/PictureProtocols.h"

#include <vector>

#include "platform/terminal/SixelImage.h"
#include "screen/GraphicsPage.h"

namespace kelvoran {

namespace {

constexpr int pageWidth = GraphicsPage::width;
constexpr int pageHeight = GraphicsPage::height;

bool encodeSixel(std::string& out, const PictureBand& band, PngEncoder*) {
  appendSixelImage(out, {band.pixels, pageWidth, pageHeight}, {band.scale, band.top, band.height});
  return true;
}

// The band's PNG file: its colour numbers in the 16 colours of the page.
std::span<const std::uint8_t> pngOf(const PictureBand& band, PngEncoder& png) {
  std::vector<std::uint8_t> numbers(static_cast<std::size_t>(band.width) * band.height);
  std::uint8_t* out = numbers.data();
  for (int y = band.top; y < band.top + band.height; ++y) {
    const bool onPage = y < pageHeight * band.scale;
    const std::uint8_t* row = band.pixels.data() + (onPage ? y / band.scale : 0) * pageWidth;
    for (int x = 0; x < band.width; ++x)
      *out++ = onPage && x < pageWidth * band.scale ? row[x / band.scale] & 15 : 0;
  }
  std::uint8_t palette[16 * 3];
  for (int c = 0; c < 16; ++c) {
    palette[c * 3] = standardPalette[c].r;
    palette[c * 3 + 1] = standardPalette[c].g;
    palette[c * 3 + 2] = standardPalette[c].b;
  }
  std::size_t length = 0;
  const std::uint8_t* file =
      png.encode(numbers.data(), band.width, band.height, palette, 16, length);
  if (!file) return {};
  return {file, length};
}

void appendBase64(std::string& out, std::span<const std::uint8_t> bytes) {
  static constexpr char digits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::size_t at = 0;
  for (; at + 3 <= bytes.size(); at += 3) {
    const unsigned bits = bytes[at] << 16 | bytes[at + 1] << 8 | bytes[at + 2];
    for (int shift = 18; shift >= 0; shift -= 6) out += digits[(bits >> shift) & 63];
  }
  if (const std::size_t left = bytes.size() - at; left > 0) {
    const unsigned bits = bytes[at] << 16 | (left > 1 ? bytes[at + 1] << 8 : 0);
    out += digits[(bits >> 18) & 63];
    out += digits[(bits >> 12) & 63];
    out += left > 1 ? digits[(bits >> 6) & 63] : '=';
    out += '=';
  }
}

// kitty: the PNG (f=100) over the band's cells, leaving the cursor (C=1) and
// asking for no reply (q=2), in chunks of at most 4096 base64 bytes, every
// one but the last marked m=1. The chunks are cut from one base64 text at
// multiples of 4 bytes.
constexpr std::size_t kittyChunk = 4096;

bool encodeKitty(std::string& out, const PictureBand& band, PngEncoder* png) {
  const std::span<const std::uint8_t> file = pngOf(band, *png);
  if (file.empty()) return false;
  std::string text;
  appendBase64(text, file);
  for (std::size_t at = 0; at < text.size(); at += kittyChunk) {
    const bool more = at + kittyChunk < text.size();
    out += at == 0 ? "\x1b_Ga=T,f=100,c=" + std::to_string(band.columns) +
                         ",r=" + std::to_string(band.rows) + ",C=1,q=2,m="
                   : std::string("\x1b_Gm=");
    out += more ? "1;" : "0;";
    out.append(text, at, kittyChunk);
    out += "\x1b\\";
  }
  return true;
}

std::string kittyEraseRow(int row) {
  return "\x1b_Ga=d,d=Y,y=" + std::to_string(row + 1) + ",q=2\x1b\\";
}

// iTerm2: the PNG as an inline file over the band's cells, stretched to them,
// leaving the cursor where it was.
bool encodeIterm(std::string& out, const PictureBand& band, PngEncoder* png) {
  const std::span<const std::uint8_t> file = pngOf(band, *png);
  if (file.empty()) return false;
  out += "\x1b]1337;File=inline=1;size=" + std::to_string(file.size()) +
         ";width=" + std::to_string(band.columns) + ";height=" + std::to_string(band.rows) +
         ";preserveAspectRatio=0;doNotMoveCursor=1:";
  appendBase64(out, file);
  out += '\a';
  return true;
}

constexpr PictureProtocol sixel{
    .rowBelow = true,
    .rowByRow = false,
    .erase = "",
    .eraseRow = nullptr,
    .usesPng = false,
    .encode = encodeSixel,
};
constexpr PictureProtocol kitty{
    .rowBelow = false,
    .rowByRow = true,
    .erase = "\x1b_Ga=d,d=A,q=2\x1b\\",
    .eraseRow = kittyEraseRow,
    .usesPng = true,
    .encode = encodeKitty,
};
constexpr PictureProtocol iterm{
    // An iTerm2 version that does not know doNotMoveCursor scrolls at the bottom.
    .rowBelow = true,
    .rowByRow = true,
    .erase = "",
    .eraseRow = nullptr,
    .usesPng = true,
    .encode = encodeIterm,
};

}  // namespace

const PictureProtocol& pictureProtocol(PixelProtocol protocol) {
  switch (protocol) {
    case PixelProtocol::Kitty:
      return kitty;
    case PixelProtocol::Iterm:
      return iterm;
    case PixelProtocol::Sixel:
      break;
  }
  return sixel;
}

}  // namespace kelvoran
