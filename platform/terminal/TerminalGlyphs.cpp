// The characters a terminal draws for the code page's codes and for the page's symbols.
#include "platform/terminal/TerminalGlyphs.h"

#include "screen/Cp437.h"

namespace kelvoran {

namespace {

bool isControl(char32_t ch) {
  return ch < 32 || (ch >= 0x7F && ch < 0xA0);
}

// The VT100 name of the line-drawing stand-in of a code page 437 code (the
// letter that acsc and ncurses' ACS_ names go by), or 0. Single and double
// lines share the terminal's one set of lines.
char lineDrawingName(std::uint8_t code) {
  switch (code) {
    case 179:
    case 186:
      return 'x';
    case 196:
    case 205:
      return 'q';
    case 180:
    case 181:
    case 182:
    case 185:
      return 'u';
    case 195:
    case 198:
    case 199:
    case 204:
      return 't';
    case 193:
    case 202:
    case 207:
    case 208:
      return 'v';
    case 194:
    case 203:
    case 209:
    case 210:
      return 'w';
    case 197:
    case 206:
    case 215:
    case 216:
      return 'n';
    case 183:
    case 184:
    case 187:
    case 191:
      return 'k';
    case 188:
    case 189:
    case 190:
    case 217:
      return 'j';
    case 192:
    case 200:
    case 211:
    case 212:
      return 'm';
    case 201:
    case 213:
    case 214:
    case 218:
      return 'l';
    case 176:
    case 177:
    case 178:
      return 'a';
    case 219:
    case 220:
    case 221:
    case 222:
    case 223:
    case 254:
      return '0';
    case 4:
      return '`';
    case 7:
    case 249:
    case 250:
      return '~';
    case 24:
    case 30:
      return '-';
    case 25:
    case 31:
      return '.';
    case 26:
    case 16:
      return '+';
    case 27:
    case 17:
      return ',';
    case 156:
      return '}';
    case 227:
      return '{';
    case 241:
      return 'g';
    case 242:
      return 'z';
    case 243:
      return 'y';
    case 248:
      return 'f';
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
  if (char name = lineDrawingName(code)) return {static_cast<wchar_t>(name), true};
  return {L'?', false};
}

TerminalGlyph symbolGlyph(char32_t symbol, bool utf8) {
  if (utf8) return {isControl(symbol) ? L' ' : static_cast<wchar_t>(symbol), false};
  // Without UTF-8 the lines are the terminal's own line-drawing set, a half
  // line drawn whole; the slants, the ring and the dot are ASCII.
  switch (symbol) {
    case U'─':
    case U'╴':
    case U'╶':
      return {L'q', true};
    case U'│':
    case U'╵':
    case U'╷':
      return {L'x', true};
    case U'┌':
      return {L'l', true};
    case U'┐':
      return {L'k', true};
    case U'└':
      return {L'm', true};
    case U'┘':
      return {L'j', true};
    case U'├':
      return {L't', true};
    case U'┤':
      return {L'u', true};
    case U'┬':
      return {L'w', true};
    case U'┴':
      return {L'v', true};
    case U'┼':
      return {L'n', true};
    case U'╱':
      return {L'/', false};
    case U'╲':
      return {L'\\', false};
    case U'○':
      return {L'o', false};
    case U'●':
      return {L'*', false};
    default:
      return {symbol >= 32 && symbol < 127 ? static_cast<wchar_t>(symbol) : L' ', false};
  }
}

}  // namespace kelvoran
