// A sixel image read back as a terminal draws it, strictly: for the tests
// and the fuzz target of the page's sixel encoder.
#pragma once

#include <array>
#include <cctype>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kelvoran::testing {

// What a sixel image draws: its declared size, the register each pixel was
// drawn in last (-1 where none was: left as the terminal shows it), the registers
// defined (in per cent) and the ones drawn in; `error` says what is wrong
// with the string, empty when nothing is.
struct DecodedSixels {
  std::string error;
  int width = 0;
  int height = 0;
  std::vector<int> pixels;
  std::array<std::array<int, 3>, 256> registers{};
  std::set<int> defined;
  std::set<int> drawn;
};

namespace sixel_detail {

// The number at `at` (none: -1), moving `at` past it.
inline int number(std::string_view text, std::size_t& at) {
  if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return -1;
  long value = 0;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && value < 1000000)
    value = value * 10 + (text[at++] - '0');
  return static_cast<int>(value);
}

// The numbers separated by ';' at `at`.
inline std::vector<int> numbers(std::string_view text, std::size_t& at) {
  std::vector<int> out{number(text, at)};
  while (at < text.size() && text[at] == ';') {
    ++at;
    out.push_back(number(text, at));
  }
  return out;
}

}  // namespace sixel_detail

// Decodes one image that keeps unpainted pixels as they are ("Esc P 0;1;0 q"),
// with raster attributes of square pixels first; a pixel drawn again takes
// the later colour. A pixel drawn outside the declared size, a register drawn
// in before it is defined or defined twice, and anything after the image's
// end are errors.
inline DecodedSixels decodeSixels(std::string_view text) {
  using sixel_detail::numbers;
  DecodedSixels image;
  const std::string_view start = "\x1bP0;1;0q\"";
  if (text.substr(0, start.size()) != start) {
    image.error = "no sixel introducer keeping unpainted pixels";
    return image;
  }
  std::size_t at = start.size();
  const std::vector<int> raster = numbers(text, at);
  if (raster.size() != 4 || raster[0] != 1 || raster[1] != 1 || raster[2] < 0 || raster[3] < 0) {
    image.error = "no raster attributes of square pixels";
    return image;
  }
  image.width = raster[2];
  image.height = raster[3];
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, -1);
  int color = -1;
  int x = 0;
  int bandTop = 0;
  while (at < text.size()) {
    const char ch = text[at++];
    if (ch == '\x1b') {
      if (at != text.size() - 1 || text[at] != '\\') image.error = "bytes after the image's end";
      return image;
    }
    int repeat = 1;
    if (ch == '#') {
      const std::vector<int> params = numbers(text, at);
      if (params[0] < 0 || params[0] > 255) {
        image.error = "a register out of range";
        return image;
      }
      color = params[0];
      if (params.size() == 1) {
        if (!image.defined.count(color)) {
          image.error = "register " + std::to_string(color) + " drawn in before it is defined";
          return image;
        }
        continue;
      }
      if (params.size() != 5 || params[1] != 2 || image.defined.count(color)) {
        image.error = "register " + std::to_string(color) + " defined twice or not in RGB";
        return image;
      }
      image.defined.insert(color);
      image.registers[static_cast<std::size_t>(color)] = {params[2], params[3], params[4]};
      continue;
    }
    if (ch == '$') {
      x = 0;
      continue;
    }
    if (ch == '-') {
      x = 0;
      bandTop += 6;
      continue;
    }
    char sixel = ch;
    if (ch == '!') {
      repeat = sixel_detail::number(text, at);
      if (repeat < 1 || at >= text.size()) {
        image.error = "a repeat without its count or sixel";
        return image;
      }
      sixel = text[at++];
    }
    if (sixel < '?' || sixel > '~') {
      image.error = std::string("an unknown character ") + std::to_string(int(sixel));
      return image;
    }
    const int bits = sixel - '?';
    if (bits && color < 0) {
      image.error = "a sixel drawn before any register is chosen";
      return image;
    }
    for (int n = 0; n < repeat; ++n, ++x) {
      for (int row = 0; row < 6; ++row) {
        if (!(bits >> row & 1)) continue;
        const int y = bandTop + row;
        if (x >= image.width || y >= image.height) {
          image.error = "a pixel drawn outside the declared size at " + std::to_string(x) + "," +
                        std::to_string(y);
          return image;
        }
        image.pixels[static_cast<std::size_t>(y) * image.width + x] = color;
        image.drawn.insert(color);
      }
    }
  }
  image.error = "no string terminator";
  return image;
}

}  // namespace kelvoran::testing
