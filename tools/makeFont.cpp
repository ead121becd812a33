// Placeholder until the font generator lands: writes an all-blank font.
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::FILE* out = std::fopen(argv[2], "w");
  if (!out) return 1;
  std::fprintf(out,
               "#include \"screen/Font.h\"\nnamespace kelvoran {\nconst Glyph& glyph(std::uint8_t) "
               "{ static const Glyph blank{}; return blank; }\n}\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
