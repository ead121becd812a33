// Drives the whole program through the scripted device with two complete
// designs and writes pictures of what the user sees into a folder (docs/ by
// default): the title screen, the main menu, the finished parameter form and
// the results of both triggers. From the repository root:
//
//   build-<name>/tools/kelvoran_screenshots docs

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "app/Program.h"
#include "platform/drive/DriveFolder.h"
#include "platform/scripted/ScriptedDevice.h"
#include "platform/image/Image.h"

namespace {

using namespace kelvoran;

// The keys typed from the start up to each picture; the picture is taken when
// the program waits for the next key.
struct Stage {
  std::string_view keys;
  const char* picture;
};

constexpr Stage stages[] = {
    {"", "title-screen.png"},
    {"\n", "main-menu.png"},
    {"1\n1000\n10\n15\n2\n5", "parameter-form.png"},
    {"\n", "inverting-results.png"},
    {"\n2\n5000000\n2\n12\n1\n1\n", "noninverting-results.png"},
    {"\n3\n", nullptr},
};

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1 ? argv[1] : "docs";
  std::filesystem::create_directories(folder);

  std::string script;
  std::map<std::size_t, std::string> pictures;  // key index -> file name
  for (const Stage& stage : stages) {
    script += stage.keys;
    if (stage.picture) pictures[typed(script).size()] = stage.picture;
  }

  Screens screens;
  ScriptedDevice device(screens, typed(script));
  DriveFolder drive(driveCFolder());
  int written = 0;
  device.onWait = [&](const Screens& s, std::size_t index) {
    auto picture = pictures.find(index);
    if (picture == pictures.end()) return;
    const std::string path = (folder / picture->second).string();
    const bool ok = s.pageShown() ? writePagePng(s.page, path) : writeTextScreenPng(s.text, path);
    if (!ok) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return;
    }
    std::printf("%s\n", path.c_str());
    ++written;
  };

  const ProgramEnd end = runProgram(screens, device, drive);
  if (end.reason != ProgramEnd::Reason::Finished) {
    std::fprintf(stderr, "the program ended early: %s\n", end.message.c_str());
    return 1;
  }
  if (written != static_cast<int>(pictures.size())) {
    std::fprintf(stderr, "wrote %d of %zu pictures\n", written, pictures.size());
    return 1;
  }
  return 0;
}
