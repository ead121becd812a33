// A run of the whole program on the scripted device, with the text screen
// as it was at each key.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/Program.h"
#include "platform/drive/DriveFolder.h"
#include "platform/scripted/ScriptedDevice.h"

namespace kelvoran::testing {

// `n` copies of a text, for building expected rows.
inline std::string rep(int n, const std::string& s) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}
inline std::string blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

// A text screen as it was at one moment: 25 rows of text, and per row the
// foreground and background colour of each cell as one hex digit.
struct TextSnapshot {
  std::vector<std::string> text;
  std::vector<std::string> fg;
  std::vector<std::string> bg;
};

inline TextSnapshot snapshot(const TextScreen& s) {
  TextSnapshot out;
  const char* hex = "0123456789ABCDEF";
  for (int row = 1; row <= TextScreen::rowCount; ++row) {
    out.text.push_back(s.rowText(row));
    std::string fg, bg;
    for (int column = 1; column <= TextGrid::columns; ++column) {
      fg += hex[s.cell(row, column).fg];
      bg += hex[s.cell(row, column).bg];
    }
    out.fg.push_back(fg);
    out.bg.push_back(bg);
  }
  return out;
}

// The whole program run on the scripted device with the bundled value files,
// recording the text screen each time the program waits for a key.
struct ProgramRun {
  Screens screens;
  ScriptedDevice device;
  DriveFolder drive;
  std::map<std::size_t, TextSnapshot> waits;  // key index -> screen before that key
  ProgramEnd end;

  explicit ProgramRun(std::vector<Key> script, std::string driveC = KELVORAN_BUNDLED_DRIVE_C)
      : device(screens, std::move(script)), drive(std::move(driveC)) {
    device.onWait = [this](const Screens& s, std::size_t index) {
      if (!s.pageShown()) waits[index] = snapshot(s.text);
    };
    end = runProgram(screens, device, drive);
  }

  // The text screen while the program waited for the key with this index.
  const TextSnapshot& at(std::size_t keyIndex) const { return waits.at(keyIndex); }
};

}  // namespace kelvoran::testing
