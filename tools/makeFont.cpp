// Generates the embedded 8 by 16 code page 437 font from GNU Unifont.
//
//   kelvoran_make_font <unifont.hex> <FontData.cpp>
//
// Each of the 256 codes takes the Unifont glyph of its Unicode character.
// Glyphs 16 pixels wide are narrowed to 8; the shades, box-drawing characters
// and block elements (176-223) are drawn from their geometry instead when
// Unifont has no 8-wide glyph for them, so that they still join cell to cell.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "screen/Cp437.h"

namespace {

using Glyph = std::array<std::uint8_t, 16>;
using WideGlyph = std::array<std::uint16_t, 16>;

// A Unifont glyph as read: 8 or 16 pixels wide, rows from the top.
struct HexGlyph {
  int width = 8;
  WideGlyph rows{};
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Parses one "XXXX:hexdigits" line; nothing for a line of another form.
std::optional<std::pair<char32_t, HexGlyph>> parseLine(const std::string& line) {
  const auto colon = line.find(':');
  if (colon == std::string::npos || colon == 0 || colon > 8) return std::nullopt;
  char32_t code = 0;
  for (std::size_t i = 0; i < colon; ++i) {
    const int d = hexDigit(line[i]);
    if (d < 0) return std::nullopt;
    code = code * 16 + static_cast<char32_t>(d);
  }
  std::string bits = line.substr(colon + 1);
  while (!bits.empty() && (bits.back() == '\r' || bits.back() == ' ')) bits.pop_back();
  if (bits.size() != 32 && bits.size() != 64) return std::nullopt;
  HexGlyph glyph;
  glyph.width = bits.size() == 32 ? 8 : 16;
  const std::size_t perRow = bits.size() / 16;
  for (std::size_t row = 0; row < 16; ++row) {
    std::uint16_t value = 0;
    for (std::size_t k = 0; k < perRow; ++k) {
      const int d = hexDigit(bits[row * perRow + k]);
      if (d < 0) return std::nullopt;
      value = static_cast<std::uint16_t>(value * 16 + d);
    }
    glyph.rows[row] = value;
  }
  return std::make_pair(code, glyph);
}

// Narrows a 16-wide glyph to 8 columns: a drawing that fits in 8 columns is
// cut out around its centre, a wider one has each pair of columns merged.
Glyph narrow(const WideGlyph& rows) {
  std::uint16_t ink = 0;
  for (auto r : rows) ink |= r;
  Glyph out{};
  if (ink == 0) return out;
  int first = 0;  // leftmost inked column, 0 = most significant bit
  while (!(ink & (0x8000 >> first))) ++first;
  int last = 15;
  while (!(ink & (0x8000 >> last))) --last;
  const int used = last - first + 1;
  if (used <= 8) {
    int start = first - (8 - used) / 2;
    start = start < 0 ? 0 : start > 8 ? 8 : start;
    for (int row = 0; row < 16; ++row) {
      out[row] = static_cast<std::uint8_t>((rows[row] << start) >> 8);
    }
    return out;
  }
  for (int row = 0; row < 16; ++row) {
    std::uint8_t value = 0;
    for (int column = 0; column < 8; ++column) {
      if (rows[row] & (0xC000 >> (2 * column))) value |= static_cast<std::uint8_t>(0x80 >> column);
    }
    out[row] = value;
  }
  return out;
}

// --- Box drawing from geometry -------------------------------------------
//
// A cell is 8 columns by 16 rows. A single line runs along column 4 or row 7;
// a double line along columns 3 and 5 or rows 6 and 8. Each character is
// given by the weight (0 none, 1 single, 2 double) of its arm to each edge.

struct Arms {
  int up, down, left, right;
};

// The box-drawing characters 179 to 218 by their arms.
constexpr std::array<Arms, 40> boxArms{{
    {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0}, {0, 2, 1, 0},  // │ ┤ ╡ ╢ ╖
    {0, 1, 2, 0}, {2, 2, 2, 0}, {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 0, 2, 0},  // ╕ ╣ ║ ╗ ╝
    {2, 0, 1, 0}, {1, 0, 2, 0}, {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 0, 1, 1},  // ╜ ╛ ┐ └ ┴
    {0, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {1, 1, 0, 2},  // ┬ ├ ─ ┼ ╞
    {2, 2, 0, 1}, {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2}, {0, 2, 2, 2},  // ╟ ╚ ╔ ╩ ╦
    {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2}, {1, 0, 2, 2}, {2, 0, 1, 1},  // ╠ ═ ╬ ╧ ╨
    {0, 1, 2, 2}, {0, 2, 1, 1}, {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2},  // ╤ ╥ ╙ ╘ ╒
    {0, 2, 0, 1}, {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1},  // ╓ ╫ ╪ ┘ ┌
}};

constexpr int centreColumn = 4;
constexpr int centreRow = 7;

class Canvas {
 public:
  void set(int column, int row) {
    if (column >= 0 && column < 8 && row >= 0 && row < 16) glyph_[row] |= 0x80 >> column;
  }
  void clear(int column, int row) {
    if (column >= 0 && column < 8 && row >= 0 && row < 16) glyph_[row] &= ~(0x80 >> column);
  }
  void fill(int c0, int c1, int r0, int r1) {
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) set(c, r);
  }
  void erase(int c0, int c1, int r0, int r1) {
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) clear(c, r);
  }
  const Glyph& glyph() const { return glyph_; }

 private:
  Glyph glyph_{};
};

// Draws a junction. Double arms are bands three pixels wide that meet in the
// centre box and are then hollowed along their middle from the edge to the
// centre, which leaves the parallel lines and their corners. Single arms are
// drawn afterwards: one that crosses the cell straight goes through; one that
// meets a double line running straight across stops at its near line; one
// that meets a double corner reaches to the corner's far line.
Glyph drawJunction(const Arms& a) {
  const bool verticalDouble = a.up == 2 || a.down == 2;
  const bool horizontalDouble = a.left == 2 || a.right == 2;
  // The centre box where the arms meet.
  const int boxLeft = verticalDouble ? 3 : 4, boxRight = verticalDouble ? 5 : 4;
  const int boxTop = horizontalDouble ? 6 : 7, boxBottom = horizontalDouble ? 8 : 7;

  Canvas canvas;
  if (a.up == 2) canvas.fill(3, 5, 0, boxBottom);
  if (a.down == 2) canvas.fill(3, 5, boxTop, 15);
  if (a.left == 2) canvas.fill(0, boxRight, 6, 8);
  if (a.right == 2) canvas.fill(boxLeft, 7, 6, 8);
  if (a.up == 2) canvas.erase(centreColumn, centreColumn, 0, centreRow);
  if (a.down == 2) canvas.erase(centreColumn, centreColumn, centreRow, 15);
  if (a.left == 2) canvas.erase(0, centreColumn, centreRow, centreRow);
  if (a.right == 2) canvas.erase(centreColumn, 7, centreRow, centreRow);

  const bool crossesVertically = a.up == 1 && a.down == 1;
  const bool crossesHorizontally = a.left == 1 && a.right == 1;
  const bool doubleAcrossRows = a.left == 2 && a.right == 2;
  const bool doubleAcrossColumns = a.up == 2 && a.down == 2;
  if (a.up == 1) {
    const int end = crossesVertically ? 15 : doubleAcrossRows ? boxTop : boxBottom;
    canvas.fill(centreColumn, centreColumn, 0, end);
  }
  if (a.down == 1) {
    const int start = crossesVertically ? 0 : doubleAcrossRows ? boxBottom : boxTop;
    canvas.fill(centreColumn, centreColumn, start, 15);
  }
  if (a.left == 1) {
    const int end = crossesHorizontally ? 7 : doubleAcrossColumns ? boxLeft : boxRight;
    canvas.fill(0, end, centreRow, centreRow);
  }
  if (a.right == 1) {
    const int start = crossesHorizontally ? 0 : doubleAcrossColumns ? boxRight : boxLeft;
    canvas.fill(start, 7, centreRow, centreRow);
  }
  return canvas.glyph();
}

// The glyph of a code 176-223 drawn from its geometry.
Glyph drawGeometric(int code) {
  Glyph out{};
  if (code <= 178) {
    // Light, medium and dark shade: two alternating row patterns that tile.
    static constexpr std::uint8_t shades[3][2] = {{0x88, 0x22}, {0xAA, 0x55}, {0xEE, 0xBB}};
    for (int row = 0; row < 16; ++row) out[row] = shades[code - 176][row % 2];
    return out;
  }
  if (code <= 218) return drawJunction(boxArms[code - 179]);
  for (int row = 0; row < 16; ++row) {
    switch (code) {
      case 219:
        out[row] = 0xFF;
        break;  // █ full block
      case 220:
        out[row] = row >= 8 ? 0xFF : 0x00;
        break;  // ▄ lower half
      case 221:
        out[row] = 0xF0;
        break;  // ▌ left half
      case 222:
        out[row] = 0x0F;
        break;  // ▐ right half
      default:
        out[row] = row < 8 ? 0xFF : 0x00;
        break;  // ▀ upper half
    }
  }
  return out;
}

bool blankByDefinition(int code) {
  return code == 0 || code == 32 || code == 255;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kelvoran_make_font <unifont.hex> <output.cpp>\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "kelvoran_make_font: cannot read the GNU Unifont file " << argv[1]
              << " (install the Debian package unifont, or set KELVORAN_UNIFONT_HEX)\n";
    return 1;
  }

  std::map<char32_t, int> wanted;  // Unicode character -> first code showing it
  for (int code = 0; code < 256; ++code) {
    wanted.emplace(kelvoran::cp437ToUnicode(static_cast<std::uint8_t>(code)), code);
  }
  std::map<char32_t, HexGlyph> found;
  std::string line;
  while (std::getline(in, line)) {
    auto parsed = parseLine(line);
    if (parsed && wanted.count(parsed->first)) found.insert(*parsed);
  }
  if (found.empty()) {
    std::cerr << "kelvoran_make_font: " << argv[1] << " holds no glyph of code page 437\n";
    return 1;
  }

  std::ostringstream src;
  src << "// Generated by kelvoran_make_font from GNU Unifont; do not edit.\n"
         "#include \"screen/Font.h\"\n\nnamespace kelvoran {\n\nnamespace {\n\n"
         "constexpr std::array<Glyph, 256> glyphs{{\n";
  for (int code = 0; code < 256; ++code) {
    const char32_t ch = kelvoran::cp437ToUnicode(static_cast<std::uint8_t>(code));
    const auto it = found.find(ch);
    Glyph g{};
    const char* origin = "unifont";
    if (blankByDefinition(code)) {
      origin = "blank";
    } else if (code >= 176 && code <= 223 && (it == found.end() || it->second.width != 8)) {
      g = drawGeometric(code);
      origin = "drawn";
      std::cerr << "kelvoran_make_font: drew code " << code << " from its geometry\n";
    } else if (it == found.end()) {
      origin = "missing";
      std::cerr << "kelvoran_make_font: no glyph for code " << code << ", left blank\n";
    } else if (it->second.width == 8) {
      for (int row = 0; row < 16; ++row) g[row] = static_cast<std::uint8_t>(it->second.rows[row]);
    } else {
      g = narrow(it->second.rows);
      origin = "unifont, narrowed";
    }
    src << "    {{";
    for (int row = 0; row < 16; ++row) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", g[row]);
      src << hex << (row < 15 ? ", " : "");
    }
    char tag[48];
    std::snprintf(tag, sizeof tag, "}},  // %3d U+%04X ", code, static_cast<unsigned>(ch));
    src << tag << origin << "\n";
  }
  src << "}};\n\n}  // namespace\n\n"
         "const Glyph& glyph(std::uint8_t code) { return glyphs[code]; }\n\n"
         "}  // namespace kelvoran\n";

  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << src.str();
  out.close();
  if (!out) {
    std::cerr << "kelvoran_make_font: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
