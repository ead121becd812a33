#include "platform/terminal/TerminalGlyphs.h"

#include <curses.h>

#include "screen/Cp437.h"

namespace kelvoran {

namespace {

bool isControl(char32_t ch) {
  return ch < 32 || (ch >= 0x7F && ch < 0xA0);
}

// A line-drawing character split into what ncurses draws for it.
TerminalGlyph fromAcs(chtype acs) {
  return {static_cast<wchar_t>(acs & A_CHARTEXT), (acs & A_ALTCHARSET) != 0};
}

// The line-drawing stand-in of a code page 437 code, or 0. Single and double
// lines share the terminal's one set of lines.
chtype acsFor(std::uint8_t code) {
  switch (code) {
    case 179:
    case 186:
      return ACS_VLINE;
    case 196:
    case 205:
      return ACS_HLINE;
    case 180:
    case 181:
    case 182:
    case 185:
      return ACS_RTEE;
    case 195:
    case 198:
    case 199:
    case 204:
      return ACS_LTEE;
    case 193:
    case 202:
    case 207:
    case 208:
      return ACS_BTEE;
    case 194:
    case 203:
    case 209:
    case 210:
      return ACS_TTEE;
    case 197:
    case 206:
    case 215:
    case 216:
      return ACS_PLUS;
    case 183:
    case 184:
    case 187:
    case 191:
      return ACS_URCORNER;
    case 188:
    case 189:
    case 190:
    case 217:
      return ACS_LRCORNER;
    case 192:
    case 200:
    case 211:
    case 212:
      return ACS_LLCORNER;
    case 201:
    case 213:
    case 214:
    case 218:
      return ACS_ULCORNER;
    case 176:
    case 177:
    case 178:
      return ACS_CKBOARD;
    case 219:
    case 220:
    case 221:
    case 222:
    case 223:
    case 254:
      return ACS_BLOCK;
    case 4:
      return ACS_DIAMOND;
    case 7:
    case 249:
    case 250:
      return ACS_BULLET;
    case 24:
    case 30:
      return ACS_UARROW;
    case 25:
    case 31:
      return ACS_DARROW;
    case 26:
    case 16:
      return ACS_RARROW;
    case 27:
    case 17:
      return ACS_LARROW;
    case 156:
      return ACS_STERLING;
    case 227:
      return ACS_PI;
    case 241:
      return ACS_PLMINUS;
    case 242:
      return ACS_GEQUAL;
    case 243:
      return ACS_LEQUAL;
    case 248:
      return ACS_DEGREE;
    default:
      return 0;
  }
}

}  // namespace

TerminalGlyph cp437Glyph(std::uint8_t code, bool utf8) {
  if (utf8) {
    char32_t ch = cp437ToUnicode(code);
    return {isControl(ch) ? L' ' : static_cast<wchar_t>(ch), false};
  }
  if (code >= 32 && code < 127) return {static_cast<wchar_t>(code), false};
  if (code == 0 || code == 255) return {L' ', false};
  if (chtype acs = acsFor(code)) return fromAcs(acs);
  return {L'?', false};
}

TerminalGlyph symbolGlyph(char32_t symbol) {
  return {isControl(symbol) ? L' ' : static_cast<wchar_t>(symbol), false};
}

}  // namespace kelvoran
