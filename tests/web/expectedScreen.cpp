// What the browser must show after a list of keys: the whole program run on
// the scripted device with the bundled value files, and the screen it waits
// on after the last key composed as the window composes it (blinking things
// in their shown phase).
//
//   kelvoran_web_expected KEYS SCREEN.rgba PANEL.rgba
//
// KEYS is typed text ("\n" is Enter) with {Name} for the named keys of the
// browser's key events ({Backspace}, {Home}, {End}, {Insert}, ...). Writes
// the screen's RGBA pixels, and the side panel's when the page shows it
// (else an empty file), and prints "WIDTH HEIGHT PANEL" (PANEL 1 or 0).
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/Program.h"
#include "platform/drive/DriveFolder.h"
#include "platform/frame/Frame.h"
#include "platform/scripted/ScriptedDevice.h"

namespace {

using namespace kelvoran;

std::vector<Key> parseKeys(std::string_view text) {
  static const std::map<std::string_view, KeyCode> named = {
      {"Backspace", KeyCode::Backspace}, {"Delete", KeyCode::Delete}, {"Insert", KeyCode::Insert},
      {"Home", KeyCode::Home},           {"End", KeyCode::End},       {"ArrowLeft", KeyCode::Left},
      {"ArrowRight", KeyCode::Right},    {"Escape", KeyCode::Escape}, {"Tab", KeyCode::Tab},
  };
  std::vector<Key> keys;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t close = text.find('}', i);
    if (text[i] == '{' && close != std::string_view::npos) {
      keys.push_back(Key{named.at(text.substr(i + 1, close - i - 1))});
      i = close + 1;
      continue;
    }
    const std::size_t next = text.find('{', i + 1);
    const std::vector<Key> plain = typed(text.substr(i, next - i));
    keys.insert(keys.end(), plain.begin(), plain.end());
    i = next == std::string_view::npos ? text.size() : next;
  }
  return keys;
}

void writeRgba(const std::uint8_t* dots, int count, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < count; ++i) {
    const Rgb& c = standardPalette[dots[i]];
    const char pixel[4] = {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b),
                           static_cast<char>(255)};
    out.write(pixel, 4);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: kelvoran_web_expected KEYS SCREEN.rgba PANEL.rgba\n");
    return 2;
  }
  const std::vector<Key> keys = parseKeys(argv[1]);
  Screens screens;
  ScriptedDevice device(screens, keys);
  DriveFolder drive(KELVORAN_BUNDLED_DRIVE_C);
  bool taken = false;
  device.onWait = [&](const Screens& s, std::size_t index) {
    if (index != keys.size()) return;
    Frame frame;
    composeFrame(s, true, frame);
    writeRgba(frame.colours.data(), Frame::width * frame.height, argv[2]);
    const bool panel = s.pageShown() && !s.side.empty();
    PanelFrame panelFrame;
    if (panel) composePanel(s.side, panelFrame);
    writeRgba(panelFrame.colours.data(), panel ? PanelFrame::width * PanelFrame::height : 0,
              argv[3]);
    std::printf("%d %d %d\n", Frame::width, frame.height, panel ? 1 : 0);
    taken = true;
  };
  runProgram(screens, device, drive);
  if (!taken) {
    std::fprintf(stderr, "kelvoran_web_expected: the program did not wait after the last key\n");
    return 1;
  }
  return 0;
}
