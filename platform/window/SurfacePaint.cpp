#include "platform/window/SurfacePaint.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "screen/GraphicsPage.h"

namespace kelvoran {

namespace {

using PixelBytes = std::array<std::uint8_t, 4>;

// A pixel value of `bytes` bytes as it lies in the surface's memory.
PixelBytes pixelBytes(Uint32 value, int bytes) {
  PixelBytes out{};
  if (bytes == 1) {
    const Uint8 v = static_cast<Uint8>(value);
    std::memcpy(out.data(), &v, 1);
  } else if (bytes == 2) {
    const Uint16 v = static_cast<Uint16>(value);
    std::memcpy(out.data(), &v, 2);
  } else if (bytes == 3) {
    // SDL keeps the three bytes in the machine's byte order of the value.
    const bool little = SDL_BYTEORDER == SDL_LIL_ENDIAN;
    out[0] = static_cast<std::uint8_t>(little ? value : value >> 16);
    out[1] = static_cast<std::uint8_t>(value >> 8);
    out[2] = static_cast<std::uint8_t>(little ? value >> 16 : value);
  } else {
    std::memcpy(out.data(), &value, 4);
  }
  return out;
}

std::array<PixelBytes, 16> paletteBytes(const SDL_PixelFormat* format) {
  std::array<PixelBytes, 16> palette{};
  for (int i = 0; i < 16; ++i) {
    const Rgb& c = standardPalette[i];
    palette[i] = pixelBytes(SDL_MapRGB(format, c.r, c.g, c.b), format->BytesPerPixel);
  }
  return palette;
}

// One window row is worked out per frame row; the rows that repeat it (a
// frame row stretched over several) are copies.
template <int Bytes>
void paintRows(const std::uint8_t* picture, int dotsPerRow, const Scaling& scaling,
               const SDL_Rect& area, const std::array<PixelBytes, 16>& palette,
               SDL_Surface* surface) {
  auto* base = static_cast<std::uint8_t*>(surface->pixels);
  const std::uint8_t* previous = nullptr;
  int previousRow = -1;
  for (int y = area.y; y < area.y + area.h; ++y) {
    std::uint8_t* out = base + y * surface->pitch + area.x * Bytes;
    const int row = scaling.frameRow(y);
    if (row == previousRow) {
      std::memcpy(out, previous, static_cast<std::size_t>(area.w) * Bytes);
      continue;
    }
    const std::uint8_t* dots = picture + row * dotsPerRow;
    for (int x = 0; x < area.w; ++x) {
      std::memcpy(out + x * Bytes, palette[dots[scaling.frameColumn(area.x + x)]].data(), Bytes);
    }
    previous = out;
    previousRow = row;
  }
}

}  // namespace

void paintScaled(const std::uint8_t* dots, int dotsPerRow, const Scaling& scaling,
                 const SDL_Rect& area, SDL_Surface* surface) {
  if (area.w <= 0 || area.h <= 0) return;
  const std::array<PixelBytes, 16> palette = paletteBytes(surface->format);
  switch (surface->format->BytesPerPixel) {
    case 1:
      return paintRows<1>(dots, dotsPerRow, scaling, area, palette, surface);
    case 2:
      return paintRows<2>(dots, dotsPerRow, scaling, area, palette, surface);
    case 3:
      return paintRows<3>(dots, dotsPerRow, scaling, area, palette, surface);
    default:
      return paintRows<4>(dots, dotsPerRow, scaling, area, palette, surface);
  }
}

void paintWindow(const Frame& frame, const Scaling& scaling, SDL_Surface* surface) {
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  paintScaled(frame, scaling, scaling.content(), surface);
}

}  // namespace kelvoran
