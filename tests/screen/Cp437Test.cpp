// Code page 437 against Unicode, both ways, and its texts as UTF-8.
#include <gtest/gtest.h>

#include "screen/Cp437.h"

namespace kelvoran {
namespace {

TEST(Cp437, ShowsTheCodePageGlyphs) {
  struct Case {
    int code;
    char32_t ch;
  };
  const Case cases[] = {
      {1, U'☺'},        {2, U'☻'},   {3, U'♥'},   {10, U'◙'},  {20, U'¶'},  {31, U'▼'},
      {32, U' '},       {65, U'A'},  {126, U'~'}, {127, U'⌂'}, {128, U'Ç'}, {155, U'¢'},
      {158, U'₧'},      {175, U'»'}, {176, U'░'}, {179, U'│'}, {186, U'║'}, {187, U'╗'},
      {188, U'╝'},      {196, U'─'}, {200, U'╚'}, {201, U'╔'}, {205, U'═'}, {206, U'╬'},
      {219, U'█'},      {220, U'▄'}, {223, U'▀'}, {224, U'α'}, {225, U'ß'}, {230, U'µ'},
      {234, U'Ω'},      {237, U'φ'}, {240, U'≡'}, {249, U'∙'}, {250, U'·'}, {254, U'■'},
      {255, U'\u00A0'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp437ToUnicode(static_cast<std::uint8_t>(c.code)), c.ch) << "code " << c.code;
  }
}

TEST(Cp437, MapsEveryCodeFrom32BackToItself) {
  for (int code = 32; code < 256; ++code) {
    auto back = unicodeToCp437(cp437ToUnicode(static_cast<std::uint8_t>(code)));
    ASSERT_TRUE(back.has_value()) << "code " << code;
    EXPECT_EQ(*back, code);
  }
}

TEST(Cp437, AcceptsLookAlikesAndRefusesTheRest) {
  EXPECT_EQ(unicodeToCp437(U'\u2126'), 234);  // OHM SIGN
  EXPECT_EQ(unicodeToCp437(U'\u03BC'), 230);  // Greek mu
  EXPECT_EQ(unicodeToCp437(U'\u00B5'), 230);  // micro sign
  EXPECT_EQ(unicodeToCp437(U'\t'), std::nullopt);
  EXPECT_EQ(unicodeToCp437(U'☺'), std::nullopt);  // graphic glyphs below 32 are not keys
  EXPECT_EQ(unicodeToCp437(0x7F), std::nullopt);
  EXPECT_EQ(unicodeToCp437(U'€'), std::nullopt);
}

TEST(Cp437, TurnsATextIntoUtf8) {
  EXPECT_EQ(cp437ToUtf8("\xC9\xCD\xBB 10 k\xEA"), "╔═╗ 10 kΩ");
}

}  // namespace
}  // namespace kelvoran
