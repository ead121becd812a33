// Palette dots painted onto an SDL surface of any pixel format, the black
// around the page and the panel, and a new image's pages faulted in at once.
#include "platform/window/SurfacePaint.h"

#include <sys/mman.h>
#include <unistd.h>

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

// One window row of `area` from one row of dots, each window pixel showing
// the dot under its centre.
template <int Bytes>
void paintRow(const std::uint8_t* dots, const Scaling& scaling, const SDL_Rect& area,
              const std::array<PixelBytes, 16>& palette, std::uint8_t* out) {
  for (int x = 0; x < area.w; ++x) {
    std::memcpy(out + x * Bytes, palette[dots[scaling.frameColumn(area.x + x)]].data(), Bytes);
  }
}

// The same at a whole scale across: each dot is `scale` equal pixels, with no
// look-up per pixel.
template <int Bytes>
void paintWholeScaleRow(const std::uint8_t* dots, int scale, int count,
                        const std::array<PixelBytes, 16>& palette, std::uint8_t* out) {
  for (int d = 0; d < count; ++d) {
    const std::uint8_t* pixel = palette[dots[d]].data();
    for (int k = 0; k < scale; ++k, out += Bytes) std::memcpy(out, pixel, Bytes);
  }
}

// One window row is worked out per frame row; the rows that repeat it (a
// frame row stretched over several) are copies.
template <int Bytes>
void paintRows(const std::uint8_t* picture, int dotsPerRow, const Scaling& scaling,
               const SDL_Rect& area, const std::array<PixelBytes, 16>& palette,
               SDL_Surface* surface) {
  const int scale = scaling.wholeColumnScale();
  const bool whole =
      scale > 0 && (area.x - scaling.content().x) % scale == 0 && area.w % scale == 0;
  const int firstDot = scaling.frameColumn(area.x);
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
    if (whole) {
      paintWholeScaleRow<Bytes>(dots + firstDot, scale, area.w / scale, palette, out);
    } else {
      paintRow<Bytes>(dots, scaling, area, palette, out);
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

void prefault(SDL_Surface* surface) {
#ifdef MADV_POPULATE_WRITE
  // About 1 to 2 ms less for the first paint of a 1280 by 960 window, which
  // keeps bench/run's window start within its target against bare SDL2; a
  // system without it (Linux before 5.14) faults the pages in as they are
  // painted.
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto first = reinterpret_cast<std::uintptr_t>(surface->pixels);
  const std::uintptr_t start = first & ~(page - 1);
  const std::uintptr_t end = first + static_cast<std::size_t>(surface->pitch) * surface->h;
  madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
  (void)surface;
#endif
}

void paintBlackAround(const SDL_Rect& page, const SDL_Rect& panel, SDL_Surface* surface) {
  const int right = panel.w > 0 ? panel.x + panel.w : page.x + page.w;
  const int bottom = page.y + page.h;
  const SDL_Rect bars[] = {
      {0, 0, surface->w, page.y},
      {0, bottom, surface->w, surface->h - bottom},
      {0, page.y, page.x, page.h},
      {right, page.y, surface->w - right, page.h},
      // Below a panel shown at a smaller scale than the page's.
      {panel.x, panel.y + panel.h, panel.w, panel.w > 0 ? bottom - panel.y - panel.h : 0},
  };
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
  }
}

}  // namespace kelvoran
