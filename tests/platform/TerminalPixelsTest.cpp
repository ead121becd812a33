// The result page as an image in kitty and iTerm2 terminals, decoded from
// what the program writes; the way of showing it chosen by asking the
// terminal or by KELVORAN_GRAPHICS; the picture's layout in the terminal.
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "PagePixelsRun.h"
#include "TerminalEmulator.h"
#include "platform/terminal/PagePicture.h"
#include "platform/terminal/TerminalQuery.h"
#include "tests/support/VtermSession.h"

namespace kelvoran::testing {
namespace {

std::vector<std::uint8_t> base64(std::string_view text) {
  std::vector<std::uint8_t> out;
  unsigned bits = 0;
  int count = 0;
  for (char ch : text) {
    const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const char* at = std::strchr(digits, ch);
    if (!at || ch == 0) continue;  // '=' and anything else
    bits = (bits << 6) | static_cast<unsigned>(at - digits);
    if ((count += 6) >= 8) {
      count -= 8;
      out.push_back(static_cast<std::uint8_t>(bits >> count));
    }
  }
  return out;
}

// One image the program wrote: the terminal row it stands on (from 1), its
// size in pixels and its pixels as palette colours (255 for any other).
struct Image {
  int row = 0;
  int width = 0;
  int height = 0;
  Pixels colors;
};

std::uint8_t paletteIndex(const std::uint8_t* rgb) {
  for (int c = 0; c < 16; ++c)
    if (standardPalette[c].r == rgb[0] && standardPalette[c].g == rgb[1] &&
        standardPalette[c].b == rgb[2])
      return static_cast<std::uint8_t>(c);
  return 255;
}

// The row of the last cursor move ("Esc [ row ; column H") before a position.
int rowBefore(const std::string& out, std::size_t at) {
  std::size_t move = out.rfind("H", at);
  std::size_t start = out.rfind("\x1b[", move);
  return std::atoi(out.c_str() + start + 2);
}

// A PNG file read by libpng, as palette colours; an image of no size where
// it cannot be read.
Image fromPng(int row, const std::vector<std::uint8_t>& file) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  Image image{row, 0, 0, {}};
  if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) return image;
  png.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) return image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  for (std::size_t at = 0; at + 2 < rgb.size(); at += 3)
    image.colors.push_back(paletteIndex(&rgb[at]));
  return image;
}

// kitty's images: "Esc _ G a=T,f=100,...,m=1;" and the first chunk of a PNG
// file in base64, then "Esc _ G m=1;" or, the last, "m=0;" chunks; each chunk
// is at most 4096 bytes of one base64 text.
std::vector<Image> kittyImages(const std::string& out) {
  std::vector<Image> images;
  for (std::size_t at = out.find("\x1b_Ga=T,"); at != std::string::npos;
       at = out.find("\x1b_Ga=T,", at + 1)) {
    std::size_t semicolon = out.find(';', at);
    EXPECT_NE(out.substr(at, semicolon - at).find("f=100"), std::string::npos) << "a PNG file";
    std::string text;
    for (std::size_t chunk = at;;) {
      std::size_t data = out.find(';', chunk) + 1;
      std::size_t end = out.find("\x1b\\", data);
      EXPECT_LE(end - data, 4096u) << "a chunk of at most 4096 bytes";
      text += out.substr(data, end - data);
      const bool more = out.compare(data - 4, 4, "m=1;") == 0;
      chunk = end + 2;
      if (!more) break;
      EXPECT_EQ(out.compare(chunk, 5, "\x1b_Gm="), 0) << "the next chunk follows";
    }
    images.push_back(fromPng(rowBefore(out, at), base64(text)));
  }
  return images;
}

// iTerm2's images: "Esc ] 1337 ; File=inline=1;size=...:" a base64 PNG file, BEL.
std::vector<Image> itermImages(const std::string& out) {
  std::vector<Image> images;
  for (std::size_t at = out.find("\x1b]1337;File="); at != std::string::npos;
       at = out.find("\x1b]1337;File=", at + 1)) {
    std::size_t colon = out.find(':', at);
    std::size_t end = out.find('\a', colon);
    const std::vector<std::uint8_t> file = base64(out.substr(colon + 1, end - colon - 1));
    const std::string keys = out.substr(at, colon - at);
    EXPECT_NE(keys.find(";size=" + std::to_string(file.size()) + ";"), std::string::npos) << keys;
    images.push_back(fromPng(rowBefore(out, at), file));
  }
  return images;
}

// The images laid on a page in order, each from the top of its row (cells
// 16 pixels high), as a terminal of 80 by 30 cells of 8 by 16 shows them.
Pixels compose(const std::vector<Image>& images, Pixels page = Pixels(640 * 480, 0)) {
  for (const Image& image : images)
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width && x < 640; ++x) {
        int py = (image.row - 1) * 16 + y;
        if (py < 480) page[py * 640 + x] = image.colors[y * image.width + x];
      }
  return page;
}

struct ProtocolCase {
  const char* name;
  const char* setting;
  std::vector<Image> (*decode)(const std::string&);
};

void PrintTo(const ProtocolCase& c, std::ostream* os) {
  *os << c.name;
}

class ImagePayload : public ::testing::TestWithParam<ProtocolCase> {};

// The page's own pixels, one image per terminal row; a typed character sends
// the bottom row alone; the menu after it has no image left.
TEST_P(ImagePayload, IsThePageAndATypedCharacterSendsItsRowAlone) {
  VtermOptions options;
  options.rows = 31;
  options.env["KELVORAN_GRAPHICS"] = GetParam().setting;
  VtermSession s(options);
  s.settle();
  s.type(designText());
  s.settle(300ms);
  const std::vector<Image> first = GetParam().decode(s.output());
  ASSERT_EQ(first.size(), 30u);
  const Pixels shown = compose(first);
  EXPECT_TRUE(shown == pageAfter(designText())) << "the page's pixels";

  const std::size_t before = s.output().size();
  s.type("7");
  s.settle(300ms);
  const std::string update = s.output().substr(before);
  const std::vector<Image> band = GetParam().decode(update);
  ASSERT_EQ(band.size(), 1u);
  EXPECT_EQ(band[0].row, 30);
  EXPECT_TRUE(compose(band, shown) == pageAfter(designText() + "7"));

  const std::size_t onPage = s.output().size();
  s.type("\r");
  s.settle(300ms);
  const std::string leaving = s.output().substr(onPage);
  EXPECT_TRUE(GetParam().decode(leaving).empty());
  if (std::string(GetParam().setting) == "kitty") {
    EXPECT_NE(leaving.find("\x1b_Ga=d,d=A"), std::string::npos) << "kitty's images deleted";
  }
  s.type("3\r");
  EXPECT_EQ(s.waitExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Protocols, ImagePayload,
                         ::testing::Values(ProtocolCase{"Kitty", "kitty", kittyImages},
                                           ProtocolCase{"Iterm", "iterm", itermImages}),
                         [](const ::testing::TestParamInfo<ProtocolCase>& info) {
                           return std::string(info.param.name);
                         });

// In a terminal 40 columns wider than the picture the side panel stands as
// text right of it (iTerm2's images, which libvterm passes over).
TEST(ImageBesidePanel, PanelIsTextRightOfThePicture) {
  VtermOptions options;
  options.rows = 31;
  options.columns = 120;
  options.env["KELVORAN_GRAPHICS"] = "iterm";
  VtermSession s(options);
  s.settle();
  s.type(designText());
  ASSERT_TRUE(s.waitForText(3, 82, "Vsat")) << s.screenText();
  s.settle(300ms);
  EXPECT_NE(s.rowText(1).find("DESIGN CHECK"), std::string::npos) << s.rowText(1);
  EXPECT_EQ(itermImages(s.output()).size(), 30u);
  for (const Image& image : itermImages(s.output())) EXPECT_EQ(image.width, 640);
}

// A signal while kitty's images are shown, one that ends the program or a
// fault: they are deleted and the screen cleared before the terminal is
// given back.
class ImageEndings : public ::testing::TestWithParam<int> {};

TEST_P(ImageEndings, SignalDeletesTheImagesBeforeTheScreenIsLeft) {
  rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);  // for this test's children too
  VtermOptions options;
  options.rows = 31;
  options.env["KELVORAN_GRAPHICS"] = "kitty";
  VtermSession s(options);
  s.settle();
  s.type(designText());
  s.settle(300ms);
  ASSERT_EQ(kittyImages(s.output()).size(), 30u);
  const std::size_t before = s.output().size();
  s.sendSignal(GetParam());
  EXPECT_EQ(s.waitExit(), 128 + GetParam());
  const std::string ending = s.output().substr(before);
  const std::size_t deleted = ending.find("\x1b_Ga=d,d=A");
  ASSERT_NE(deleted, std::string::npos);
  EXPECT_LT(deleted, ending.find("\x1b[?1049l")) << "deleted on the program's own screen";
  EXPECT_FALSE(s.altScreen());
}

INSTANTIATE_TEST_SUITE_P(Signals, ImageEndings, ::testing::Values(SIGTERM, SIGSEGV, SIGABRT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// What each setting puts on a terminal that answers like a plain VT100
// (libvterm): the images it forces, and symbols where it is left to ask.
struct SettingCase {
  const char* name;
  std::map<std::string, std::string> env;
  const char* image;  // the start of the image's control string; null for symbols
  bool asks;          // the terminal is asked what it can show
};

void PrintTo(const SettingCase& c, std::ostream* os) {
  *os << c.name;
}

class GraphicsSettings : public ::testing::TestWithParam<SettingCase> {};

TEST_P(GraphicsSettings, ChooseHowThePageIsShown) {
  VtermOptions options;
  options.rows = 31;
  options.env = GetParam().env;
  VtermSession s(options);
  s.settle();
  s.type(designText());
  s.settle(300ms);
  const std::string& out = s.output();
  const bool asked = out.find("\x1b[c") != std::string::npos;
  EXPECT_EQ(asked, GetParam().asks);
  for (const char* image : {"\x1bP0;1;0q", "\x1b_Ga=T,", "\x1b]1337;File="}) {
    const bool wanted = GetParam().image && std::strcmp(image, GetParam().image) == 0;
    EXPECT_EQ(out.find(image) != std::string::npos, wanted) << image;
  }
  if (!GetParam().image) {
    EXPECT_NE(s.screenText().find("300 KΩ"), std::string::npos) << s.screenText();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, GraphicsSettings,
    ::testing::Values(
        SettingCase{"Sixel", {{"KELVORAN_GRAPHICS", "sixel"}}, "\x1bP0;1;0q", true},
        SettingCase{"Kitty", {{"KELVORAN_GRAPHICS", "kitty"}}, "\x1b_Ga=T,", true},
        SettingCase{"Iterm", {{"KELVORAN_GRAPHICS", "iterm"}}, "\x1b]1337;File=", true},
        SettingCase{"Symbols", {{"KELVORAN_GRAPHICS", "symbols"}}, nullptr, false},
        SettingCase{"AutoAsksAndGetsNoImages", {{"KELVORAN_GRAPHICS", "auto"}}, nullptr, true},
        SettingCase{"AutoInsideTmux", {{"TMUX", "/tmp/tmux-0/default,1,0"}}, nullptr, false},
        SettingCase{"AutoInsideScreen", {{"TERM", "screen"}}, nullptr, false},
        SettingCase{"SixelForcedInsideTmux",
                    {{"TMUX", "/tmp/tmux-0/default,1,0"}, {"KELVORAN_GRAPHICS", "sixel"}},
                    "\x1bP0;1;0q",
                    true}),
    [](const ::testing::TestParamInfo<SettingCase>& info) { return std::string(info.param.name); });

TEST(GraphicsSetting, UnknownValueIsAnError) {
  VtermOptions options;
  options.env["KELVORAN_GRAPHICS"] = "pixels";
  options.captureStderr = true;
  VtermSession s(options);
  EXPECT_EQ(s.waitExit(), 1);
  EXPECT_NE(s.stderrText().find("KELVORAN_GRAPHICS must be"), std::string::npos) << s.stderrText();
}

// A terminal that never answers: the title screen is out before the
// questions, and keys typed while the answers are awaited count, in order.
TEST(TerminalQuestions, SilentTerminalKeepsTheTitleAndTheKeysTypedMeanwhile) {
  VtermOptions options;
  options.answers = false;
  VtermSession s(options);
  ASSERT_TRUE(s.waitUntil([&] { return s.output().find("\x1b[c") != std::string::npos; }));
  const std::string& out = s.output();
  EXPECT_LT(out.find("Press <ENTER> to continue."), out.find("\x1b[16t\x1b[c"));
  s.type("\r1\r");  // at once: the menu's choice typed while its Enter is awaited
  EXPECT_TRUE(s.waitUntil([&] {
    return s.screenText().find("Frequency of operation") != std::string::npos;
  })) << s.screenText();
}

// The replies the questions get, as the key parser hands them over.
struct ReplyCase {
  const char* name;
  std::vector<std::string> replies;
  bool sixel;
  bool kitty;
  CellSize cell;
  bool followsUp;  // the kitty query is asked after the first answers
  ImageLimit sixelLimit;
};

void PrintTo(const ReplyCase& c, std::ostream* os) {
  *os << c.name;
}

class QueryReplies : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(QueryReplies, GiveTheAbilities) {
  TerminalQuery query;
  std::string followUp;
  for (const std::string& reply : GetParam().replies) {
    EXPECT_TRUE(query.take(reply)) << reply;
    if (query.answered() && followUp.empty()) followUp = query.followUp();
  }
  EXPECT_EQ(query.abilities().sixel, GetParam().sixel);
  EXPECT_EQ(query.abilities().kitty, GetParam().kitty);
  EXPECT_EQ(query.abilities().cell, GetParam().cell);
  EXPECT_EQ(!followUp.empty(), GetParam().followsUp);
  EXPECT_EQ(query.abilities().sixelLimit, GetParam().sixelLimit);
  EXPECT_EQ(followUp.find("\x1b[?2;1;0S") != std::string::npos, GetParam().sixel)
      << "the largest sixel image asked where sixel is shown";
  EXPECT_FALSE(query.take("\x1b[A")) << "a key is not a reply";
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, QueryReplies,
    ::testing::Values(
        ReplyCase{"XtermVt340",
                  {"\x1b[6;16;8t", "\x1b[?63;1;2;3;4;6;8;9;15;16;18;21;22;28;29c",
                   "\x1b[?2;0;1000;1000S", "\x1b[?63;1;2;3;4;6;8;9;15;16;18;21;22;28;29c"},
                  true,
                  false,
                  {8, 16},
                  true,
                  {1000, 1000}},
        ReplyCase{"SixelGeometryRefused",
                  {"\x1b[?63;4c", "\x1b[?2;3;0S", "\x1b[?63;4c"},
                  true,
                  false,
                  {},
                  true,
                  {}},
        ReplyCase{"Kitty",
                  {"\x1b[6;20;10t", "\x1b[?62;c", "\x1b_Gi=31;OK\x1b\\", "\x1b[?62;c"},
                  false,
                  true,
                  {10, 20},
                  true,
                  {}},
        ReplyCase{"KittyQueryRefused",
                  {"\x1b[?65;4;6;22c", "\x1b_Gi=31;ENOENT:no\x1b\\", "\x1b[?65;4;6;22c"},
                  true,
                  false,
                  {},
                  true,
                  {}},
        ReplyCase{"Vt100WithoutCellSize", {"\x1b[?1;2c"}, false, false, {}, false, {}},
        ReplyCase{"CellSizeOfZero", {"\x1b[6;0;0t", "\x1b[?62;22c"}, false, false, {}, true, {}},
        ReplyCase{"NumbersBeyondAnyInt",
                  {"\x1b[6;99999999999999999999;8t", "\x1b[?99999999999999999999;4c"},
                  true,
                  false,
                  {},
                  true,
                  {}},
        ReplyCase{
            "NegativeCellSize", {"\x1b[6;-16;-8t", "\x1b[?62;22c"}, false, false, {}, true, {}},
        ReplyCase{"CellsBeyondBelief",
                  {"\x1b[6;1000000;1000000t", "\x1b[?62;22c"},
                  false,
                  false,
                  {},
                  true,
                  {}},
        ReplyCase{"LargestCellsBelieved",
                  {"\x1b[6;128;64t", "\x1b[?62;22c"},
                  false,
                  false,
                  {64, 128},
                  true,
                  {}},
        ReplyCase{"CellsTooNarrow", {"\x1b[6;16;3t", "\x1b[?62;22c"}, false, false, {}, true, {}}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

TEST(ChoosePixels, ForcedSettingWinsAndKittyComesFirst) {
  const TerminalAbilities both{true, true, {}, {}};
  const TerminalAbilities none{};
  EXPECT_EQ(choosePixels(GraphicsSetting::Auto, both, false, false), PixelProtocol::Kitty);
  EXPECT_EQ(
      choosePixels(GraphicsSetting::Auto, TerminalAbilities{true, false, {}, {}}, false, true),
      PixelProtocol::Iterm);
  EXPECT_EQ(
      choosePixels(GraphicsSetting::Auto, TerminalAbilities{true, false, {}, {}}, false, false),
      PixelProtocol::Sixel);
  EXPECT_EQ(choosePixels(GraphicsSetting::Auto, none, false, false), std::nullopt);
  EXPECT_EQ(choosePixels(GraphicsSetting::Auto, both, true, false), std::nullopt);
  EXPECT_EQ(choosePixels(GraphicsSetting::Kitty, none, true, false), PixelProtocol::Kitty);
  EXPECT_EQ(choosePixels(GraphicsSetting::Symbols, both, false, true), std::nullopt);
  EXPECT_EQ(graphicsSetting(nullptr), GraphicsSetting::Auto);
  EXPECT_EQ(graphicsSetting(""), GraphicsSetting::Auto);
  EXPECT_EQ(graphicsSetting("iterm"), GraphicsSetting::Iterm);
  EXPECT_EQ(graphicsSetting("Sixel"), std::nullopt);
}

// What a change of a character on row 30 sends once the page is sent: the
// rows from the top of the band, each protocol's way (in sixel row 30 alone,
// the image's height the rows drawn; kitty and iTerm2 the images of row 30,
// read back, which bring the page shown to the changed one); nothing when
// nothing changed, and the whole page again until it is sent.
TEST(PagePictureUpdates, SendTheChangedBandFromTheTopOfItsRow) {
  const Pixels page = pageAfter(designText());
  const Pixels changed = pageAfter(designText() + "7");
  struct {
    const char* name;
    PixelProtocol protocol;
    CellSize cell;
    const char* start;                                 // how the update after the change starts
    std::vector<Image> (*decode)(const std::string&);  // its images, where they are PNG files
  } cases[] = {
      {"sixel, known cells: row 30, its 16 pixel rows declared",
       PixelProtocol::Sixel,
       {8, 16},
       "\x1b[30;1H\x1bP0;1;0q\"1;1;640;16#",
       nullptr},
      {"sixel, cells unknown: the whole page", PixelProtocol::Sixel, {}, "\x1b[1;1H\x1bP", nullptr},
      {"kitty: row 30 deleted and drawn",
       PixelProtocol::Kitty,
       {8, 16},
       "\x1b_Ga=d,d=Y,y=30,q=2\x1b\\",
       kittyImages},
      {"iTerm2: row 30", PixelProtocol::Iterm, {}, "", itermImages},
  };
  const TerminalType xterm("xterm-256color");
  for (const auto& c : cases) {
    PagePicture picture(c.protocol, TerminalCodes());
    const PictureLayout layout = PagePicture::layout(c.protocol, 31, 80, c.cell, 0);
    const char* whole = c.protocol == PixelProtocol::Kitty ? "\x1b_Ga=d,d=A" : "\x1b[1;1H";
    std::optional<std::string> first = picture.update(page, layout);
    ASSERT_TRUE(first) << c.name;
    EXPECT_EQ(first->rfind(whole, 0), 0u) << c.name;
    EXPECT_EQ(picture.update(changed, layout)->rfind(whole, 0), 0u)
        << c.name << ": whole again while the first is not sent";
    picture.update(page, layout);
    picture.sent(page);
    EXPECT_EQ(picture.update(page, layout), std::string()) << c.name;
    std::optional<std::string> band = picture.update(changed, layout);
    ASSERT_TRUE(band) << c.name;
    EXPECT_EQ(band->rfind(c.start, 0), 0u) << c.name << ": " << band->substr(0, 40);
    if (c.decode) {
      const std::vector<Image> images = c.decode(*band);
      ASSERT_EQ(images.size(), 1u) << c.name;
      EXPECT_EQ(images[0].row, 30) << c.name;
      EXPECT_TRUE(compose(images, page) == changed) << c.name;
    }
    picture.sent(changed);
    EXPECT_EQ(picture.update(changed, layout), std::string()) << c.name;
    picture.forget();
    EXPECT_EQ(picture.update(changed, layout)->rfind(whole, 0), 0u)
        << c.name << ": whole again after forget()";
  }
}

// A colour new to a sixel band (one pixel of it) is sent in that band alone,
// with a register of its own.
TEST(PagePictureUpdates, SixelBandWithALoneColourIsSentAlone) {
  const Pixels page = pageAfter(designText());
  Pixels lone = page;
  lone[(29 * 16 + 3) * 640 + 5] = 15;  // bright white, where the band has none
  const TerminalType xterm("xterm-256color");
  PagePicture picture(PixelProtocol::Sixel, TerminalCodes());
  const PictureLayout layout = PagePicture::layout(PixelProtocol::Sixel, 31, 80, {8, 16}, 0);
  ASSERT_TRUE(picture.update(page, layout));
  picture.sent(page);
  std::optional<std::string> update = picture.update(lone, layout);
  ASSERT_TRUE(update);
  EXPECT_EQ(update->rfind("\x1b[30;1H\x1bP0;1;0q\"1;1;640;4#", 0), 0u) << update->substr(0, 40);
  EXPECT_NE(update->find("#15;2;100;100;100"), std::string::npos);
}

// A sixel picture no larger than the terminal's largest sixel image: at half
// the scale that fits the cells, or none where the page itself is larger.
TEST(PictureLayout, SixelStaysWithinTheLargestImageTheTerminalShows) {
  const auto scaleWithin = [](ImageLimit limit) {
    return PagePicture::layout(PixelProtocol::Sixel, 62, 200, {8, 16}, 40, limit).scale;
  };
  EXPECT_EQ(scaleWithin({}), 2);
  EXPECT_EQ(scaleWithin({1600, 1200}), 2);
  EXPECT_EQ(scaleWithin({1000, 1000}), 1);
  EXPECT_EQ(scaleWithin({1280, 900}), 1);
  EXPECT_EQ(scaleWithin({600, 400}), 0);
}

// However large the terminal, the picture is at most 4096 pixels wide (six
// times the page); cells beyond belief are cells of unknown size.
TEST(PictureLayout, StaysWithinTheLargestPicture) {
  const PictureLayout huge = PagePicture::layout(PixelProtocol::Kitty, 2000, 2000, {8, 16}, 0);
  EXPECT_EQ(huge.scale, 6);
  EXPECT_EQ(huge.columns, 480);
  const PictureLayout unbelieved =
      PagePicture::layout(PixelProtocol::Kitty, 2000, 2000, {1000000, 1000000}, 0);
  EXPECT_EQ(unbelieved.scale, 1);
  EXPECT_EQ(unbelieved.columns, 80);
  EXPECT_EQ(unbelieved.cell, CellSize{});
}

// Where the picture goes: scale, cells covered.
struct LayoutCase {
  const char* name;
  PixelProtocol protocol;
  int rows;
  int columns;
  CellSize cell;
  int freeColumns;
  PictureLayout expected;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name;
}

class PictureLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PictureLayouts, TakeTheLargestWholeScaleThatFits) {
  const LayoutCase& c = GetParam();
  PictureLayout got = PagePicture::layout(c.protocol, c.rows, c.columns, c.cell, c.freeColumns);
  EXPECT_EQ(got.scale, c.expected.scale);
  EXPECT_EQ(got.columns, c.expected.columns);
  EXPECT_EQ(got.rows, c.expected.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, PictureLayouts,
    ::testing::Values(
        LayoutCase{
            "UnknownCellsFitThePageCells", PixelProtocol::Kitty, 30, 80, {}, 0, {1, 80, 30, {}}},
        LayoutCase{"PageSizedCells", PixelProtocol::Sixel, 31, 80, {8, 16}, 0, {1, 80, 30, {}}},
        LayoutCase{"SixelOnTheBottomRowDoesNotFit",
                   PixelProtocol::Sixel,
                   30,
                   80,
                   {8, 16},
                   0,
                   {0, 0, 0, {}}},
        LayoutCase{
            "KittyOnTheBottomRowFits", PixelProtocol::Kitty, 30, 80, {8, 16}, 0, {1, 80, 30, {}}},
        LayoutCase{
            "LargerCellsCoverFewer", PixelProtocol::Kitty, 30, 80, {10, 20}, 0, {1, 64, 24, {}}},
        LayoutCase{"RoomForTwice", PixelProtocol::Kitty, 60, 160, {8, 16}, 0, {2, 160, 60, {}}},
        LayoutCase{"PanelComesFirst", PixelProtocol::Kitty, 60, 160, {8, 16}, 40, {1, 80, 30, {}}},
        LayoutCase{
            "TwiceBesideThePanel", PixelProtocol::Kitty, 60, 200, {8, 16}, 40, {2, 160, 60, {}}},
        LayoutCase{"PanelWithoutRoomStillGetsThePage",
                   PixelProtocol::Kitty,
                   30,
                   100,
                   {8, 16},
                   40,
                   {1, 80, 30, {}}},
        LayoutCase{
            "SmallCellsHoldNoWholePage", PixelProtocol::Kitty, 30, 80, {6, 13}, 0, {0, 0, 0, {}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvoran::testing
