// The colour registers of a sixel string, made exact for the pixels it draws.
#include "platform/terminal/SixelRegisters.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace kelvoran {

namespace {

using Rgb8 = std::array<int, 3>;

// The per cent a register gives for an 8-bit channel, rounded to the nearest.
int percentOf(int channel) {
  return (channel * 100 + 127) / 255;
}

// How far a register's per cent values lie from a colour, in 1/25500ths of
// full scale; -1 when a channel is more than one per cent away.
long distance(const Rgb8& percent, const Rgb8& color) {
  long sum = 0;
  for (int channel = 0; channel < 3; ++channel) {
    long off = std::labs(static_cast<long>(percent[channel]) * 255 - color[channel] * 100);
    if (off > 255) return -1;
    sum += off;
  }
  return sum;
}

}  // namespace

bool exactSixelRegisters(const std::uint8_t* rgb, std::size_t count, std::string& sixels) {
  std::vector<Rgb8> colors;
  for (std::size_t at = 0; at < count; ++at) {
    const Rgb8 color{rgb[at * 3], rgb[at * 3 + 1], rgb[at * 3 + 2]};
    if (std::find(colors.begin(), colors.end(), color) == colors.end()) colors.push_back(color);
  }
  std::vector<bool> covered(colors.size(), false);
  std::string out;
  out.reserve(sixels.size());
  std::size_t copied = 0;
  for (std::size_t at = sixels.find('#'); at != std::string::npos; at = sixels.find('#', at + 1)) {
    const char* start = sixels.c_str();
    char* end = nullptr;
    std::strtol(start + at + 1, &end, 10);
    if (end[0] != ';' || end[1] != '2' || end[2] != ';')
      continue;  // a register chosen, not defined
    const std::size_t values = static_cast<std::size_t>(end + 3 - start);
    const char* text = end + 3;
    Rgb8 percent{};
    for (int& channel : percent) {
      channel = static_cast<int>(std::strtol(text, &end, 10));
      text = *end == ';' ? end + 1 : end;
    }
    int best = -1;
    long bestDistance = 0;
    for (std::size_t color = 0; color < colors.size(); ++color) {
      long d = distance(percent, colors[color]);
      if (d >= 0 && (best < 0 || d < bestDistance)) {
        best = static_cast<int>(color);
        bestDistance = d;
      }
    }
    if (best < 0) continue;  // a register no pixel of the image takes
    covered[best] = true;
    const Rgb8& color = colors[best];
    out.append(sixels, copied, values - copied);
    out += std::to_string(percentOf(color[0])) + ';' + std::to_string(percentOf(color[1])) + ';' +
           std::to_string(percentOf(color[2]));
    copied = static_cast<std::size_t>(end - start);
    at = copied - 1;
  }
  out.append(sixels, copied, std::string::npos);
  sixels = std::move(out);
  return std::all_of(covered.begin(), covered.end(), [](bool c) { return c; });
}

}  // namespace kelvoran
