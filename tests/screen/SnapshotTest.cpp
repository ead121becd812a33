// The screens as pictures: rendered in the palette, compared and written
// and read back as PNG files.
#include "platform/image/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "screen/Font.h"
#include "tests/support/TemporaryFolder.h"

namespace kelvoran {
namespace {

bool operator==(const Rgb& a, const Rgb& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

// A file in this run's own temporary folder.
std::string tempPath(const std::string& name) {
  static const testing::TemporaryFolder folder{"kelvoran-snapshot"};
  return (folder.path / name).string();
}

// A page with every verb on it, text and the input cursor included.
void drawSample(GraphicsPage& page) {
  page.open();
  page.setColor(15);
  page.drawBox(8, 8, 631, 440);
  page.floodFill(100, 100, 1, 15);
  page.setColor(14);
  page.drawLine(40, 60, 200, 60);
  page.plot(200, 60);
  page.drawPenPath("R5 E5 F10 E10 F10 E10 F5 R20");
  page.drawCircle(300, 60, 3.0);
  page.drawCircle(320, 60, 2.0);
  page.setColor(15);
  page.drawBox(400, 100, 500, 200);
  page.floodFill(450, 150, 0, 15);
  page.setColor(14);
  page.moveCursor(8, 52);
  page.printText("R1 =  10.0k\xEA", false);
  page.moveCursor(30, 1);
  page.printText("PRESS ENTER ", false);
  page.showInputCursor(false);
}

TEST(SnapshotTest, PageRendersInThePalette) {
  GraphicsPage page;
  page.open();
  page.setColor(6);
  page.plot(3, 4);
  const Image image = renderPage(page);
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 480);
  EXPECT_TRUE(image.at(3, 4) == (Rgb{0xAA, 0x55, 0x00}));
  EXPECT_TRUE(image.at(4, 4) == (Rgb{0, 0, 0}));
}

TEST(SnapshotTest, TextScreenRendersGlyphsInTheirColoursWithBlinkSteady) {
  TextScreen screen;
  screen.setColors(14, 9);  // yellow on blue
  screen.moveCursor(2, 3);
  screen.printText("A", false);
  screen.setColors(30, 1);  // the same, blinking
  screen.printText("A", false);
  const Image image = renderTextScreen(screen);
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 400);
  const Glyph& a = glyph('A');
  for (int line = 0; line < 16; ++line) {
    for (int dot = 0; dot < 8; ++dot) {
      const Rgb want = (a[line] & (0x80 >> dot)) ? Rgb{0xFF, 0xFF, 0x55} : Rgb{0, 0, 0xAA};
      EXPECT_TRUE(image.at(16 + dot, 16 + line) == want) << dot << "," << line;
      EXPECT_TRUE(image.at(24 + dot, 16 + line) == want) << dot << "," << line;
    }
  }
}

TEST(SnapshotTest, PngRoundTripKeepsEveryPixel) {
  GraphicsPage page;
  drawSample(page);
  const std::string path = tempPath("kelvoran-page.png");
  ASSERT_TRUE(writePagePng(page, path));
  const auto back = readPng(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(differingPixels(*back, renderPage(page)), 0u);

  TextScreen screen;
  screen.setColors(15, 1);
  screen.clearScreen();
  screen.printText("\xC9\xCD\xBB", true);
  const std::string textPath = tempPath("kelvoran-text.png");
  ASSERT_TRUE(writeTextScreenPng(screen, textPath));
  const auto text = readPng(textPath);
  ASSERT_TRUE(text);
  EXPECT_TRUE(*text == renderTextScreen(screen));
}

TEST(SnapshotTest, UnreadableFilesGiveNothing) {
  EXPECT_FALSE(readPng(tempPath("no-such-file.png")));
  const std::string notPng = tempPath("not-a-png.png");
  std::ofstream(notPng) << "plain text";
  EXPECT_FALSE(readPng(notPng));
  EXPECT_FALSE(writePng(Image{}, tempPath("empty.png")));
  EXPECT_FALSE(writePng(renderPage(GraphicsPage{}), "/nonexistent-dir/page.png"));
}

// The sample page compared pixel for pixel with its golden picture. Run with
// KELVORAN_UPDATE_GOLDEN=1 to write the golden anew after a deliberate change.
TEST(SnapshotTest, SamplePageMatchesItsGolden) {
  GraphicsPage page;
  drawSample(page);
  const std::string golden =
      std::string(KELVORAN_SOURCE_DIR) + "/tests/screen/data/sample-page.png";
  if (std::getenv("KELVORAN_UPDATE_GOLDEN")) {
    ASSERT_TRUE(writePagePng(page, golden));
  }
  const auto expected = readPng(golden);
  ASSERT_TRUE(expected) << golden;
  EXPECT_EQ(differingPixels(*expected, renderPage(page)), 0u);
}

}  // namespace
}  // namespace kelvoran
