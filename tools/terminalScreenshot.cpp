// Runs the real program on a pseudo-terminal read by libvterm, goes through
// a design, and writes a picture of the terminal as it shows the result page
// in symbols: each cell drawn 8 by 16 with the screen font, and the line
// symbols the font lacks drawn as the terminal draws them. From the
// repository root:
//
//   build/tools/kelvoran_terminal_screenshot docs/terminal-results.png [COLUMNS ROWS]
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/image/Image.h"
#include "screen/Cp437.h"
#include "screen/Font.h"
#include "screen/GraphicsPage.h"
#include "screen/TypedText.h"
#include "tests/support/VtermSession.h"

namespace {

using namespace kelvoran;
using testing::VtermCell;
using testing::VtermSession;

constexpr int cellWidth = 8;
constexpr int cellHeight = 16;

// The 8 by 16 shape of a symbol that code page 437 does not hold.
Glyph symbolShape(char32_t ch) {
  Glyph out{};
  auto row = [&](int y, std::uint8_t bits) { out[y] |= bits; };
  auto down = [&](int from, int to, std::uint8_t bits) {
    for (int y = from; y <= to; ++y) out[y] |= bits;
  };
  switch (ch) {
    case U'●':
      row(5, 0x3C), row(6, 0x7E), row(7, 0x7E), row(8, 0x7E), row(9, 0x7E), row(10, 0x3C);
      break;
    case U'╴':
      row(7, 0xF0);
      break;
    case U'╶':
      row(7, 0x0F);
      break;
    case U'╵':
      down(0, 7, 0x10);
      break;
    case U'╷':
      down(7, 15, 0x10);
      break;
    case U'╱':
    case U'╲':
      for (int y = 0; y < cellHeight; ++y)
        out[y] |= static_cast<std::uint8_t>(ch == U'╱' ? 0x01 << (y / 2) : 0x80 >> (y / 2));
      break;
    default:
      break;
  }
  return out;
}

// The PC colour of a cell's foreground or background as the terminal shows it.
int shownColour(int terminalColour, int fallback) {
  if (terminalColour < 0 || terminalColour > 15) return fallback;
  return testing::pcColor(terminalColour);
}

// The screen font's code of a character the terminal shows. The graphic
// glyphs of codes 1-31 (the side panel's arrows among them) count here too,
// though they are never typed.
std::optional<std::uint8_t> fontCode(char32_t ch) {
  if (const std::optional<std::uint8_t> code = unicodeToCp437(ch)) return code;
  for (int code = 1; code < 32; ++code)
    if (cp437ToUnicode(static_cast<std::uint8_t>(code)) == ch)
      return static_cast<std::uint8_t>(code);
  return std::nullopt;
}

Image picture(const VtermSession& s) {
  Image image;
  image.width = s.columns() * cellWidth;
  image.height = s.rows() * cellHeight;
  image.rgb.assign(static_cast<std::size_t>(image.width) * image.height * 3, 0);
  for (int row = 1; row <= s.rows(); ++row) {
    for (int column = 1; column <= s.columns(); ++column) {
      const VtermCell cell = s.cell(row, column);
      std::size_t at = 0;
      const char32_t ch = decodeUtf8(cell.text, at);
      const std::optional<std::uint8_t> code = fontCode(ch);
      const Glyph shape = code ? glyph(*code) : symbolShape(ch);
      int fg = shownColour(cell.fg, 7);
      if (cell.bold && fg < 8) fg += 8;
      const int bg = shownColour(cell.bg, 0);
      for (int y = 0; y < cellHeight; ++y) {
        for (int x = 0; x < cellWidth; ++x) {
          const Rgb& colour = standardPalette[(shape[y] & (0x80 >> x)) ? fg : bg];
          std::uint8_t* out =
              &image.rgb[(static_cast<std::size_t>((row - 1) * cellHeight + y) * image.width +
                          (column - 1) * cellWidth + x) *
                         3];
          out[0] = colour.r, out[1] = colour.g, out[2] = colour.b;
        }
      }
    }
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: %s FILE.png [COLUMNS ROWS]\n", argv[0]);
    return 2;
  }
  testing::VtermOptions options;
  options.columns = argc == 4 ? std::atoi(argv[2]) : 120;
  options.rows = argc == 4 ? std::atoi(argv[3]) : 30;
  options.env["KELVORAN_GRAPHICS"] = "symbols";
  VtermSession s(options);
  for (const char* entry : {"\r", "1\r", "1000\r", "10\r", "15\r", "2\r", "5\r"}) {
    s.settle();
    s.type(entry);
  }
  auto atPrompt = [&] {
    return s.screenText().find("Press <ENTER> to return") != std::string::npos;
  };
  if (!s.waitUntil(atPrompt)) {
    std::fprintf(stderr, "the result page did not show:\n%s\n", s.screenText().c_str());
    return 1;
  }
  s.settle();
  if (!writePng(picture(s), argv[1])) {
    std::fprintf(stderr, "%s cannot be written\n", argv[1]);
    return 1;
  }
  s.type("\r3\r");
  s.waitExit();
  return 0;
}
