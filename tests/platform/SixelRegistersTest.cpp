// The colour registers of chafa's sixel strings made exact for the page's
// colours: definitions rewritten, the rest of the string left as it came.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/terminal/SixelRegisters.h"

namespace kelvoran {
namespace {

struct RegistersCase {
  const char* name;
  std::vector<std::uint32_t> colors;  // the image's pixels, 0xRRGGBB
  std::string sixels;
  std::string exact;  // the string once rewritten
  bool complete;      // every colour has a register
};

// Three bytes a pixel, red first. Each cast keeps the low eight bits, so 0xAA5500 becomes AA, 55,
// 00.
std::vector<std::uint8_t> pixelsOf(const std::vector<std::uint32_t>& colors) {
  std::vector<std::uint8_t> rgb;
  for (std::uint32_t color : colors)
    rgb.insert(rgb.end(),
               {static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 8),
                static_cast<std::uint8_t>(color)});
  return rgb;
}

// 0xAA is 66.7 per cent, so a register at 66 moves to 67, while 0x55 is 33.3 and stays at 33. A
// register near none of the image's colours keeps its values. The result is false once a colour is
// left without a register, as white is when only the grey is defined.
TEST(SixelRegisters, DefinitionsTakeTheNearestPerCentOfTheirColour) {
  const RegistersCase cases[] = {
      {"truncated greys rounded",
       {0xAAAAAA, 0x555555},
       "\033P0;1;0q\"1;1;8;6#0;2;66;66;66#1;2;33;33;33#0!8~-#1!8~\033\\",
       "\033P0;1;0q\"1;1;8;6#0;2;67;67;67#1;2;33;33;33#0!8~-#1!8~\033\\",
       true},
      {"mixed channels",
       {0xFFFF55, 0xAA5500, 0x0000AA},
       "#12;2;100;100;33#3;2;66;33;0#7;2;0;0;66#12~#3~#7~",
       "#12;2;100;100;33#3;2;67;33;0#7;2;0;0;67#12~#3~#7~",
       true},
      {"exact registers kept",
       {0x000000, 0xFFFFFF},
       "#0;2;0;0;0#1;2;100;100;100#0~#1~",
       "#0;2;0;0;0#1;2;100;100;100#0~#1~",
       true},
      {"a register no pixel takes is kept",
       {0xFFFFFF},
       "#0;2;50;50;50#1;2;99;99;99#1~",
       "#0;2;50;50;50#1;2;100;100;100#1~",
       true},
      {"a colour merged into a neighbour",
       {0xAAAAAA, 0xFFFFFF},
       "#0;2;66;66;66#0~",
       "#0;2;67;67;67#0~",
       false},
      {"no registers at all", {0x000000}, "\033P0;1;0q\033\\", "\033P0;1;0q\033\\", false},
  };
  for (const RegistersCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> rgb = pixelsOf(c.colors);
    // A copy, since the string is rewritten in place and may grow: 99 becomes 100.
    std::string sixels = c.sixels;
    // The count is of pixels, a third of the bytes in rgb.
    EXPECT_EQ(exactSixelRegisters(rgb.data(), c.colors.size(), sixels), c.complete);
    // Checked for incomplete cases too: the registers that do match are still made exact.
    EXPECT_EQ(sixels, c.exact);
  }
}

}  // namespace
}  // namespace kelvoran
