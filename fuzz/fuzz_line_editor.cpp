// Random key sequences through the line editor and its item rules, on the
// text screen and on the graphics page: the run ends by running out of keys or
// by a break, and the cursor never leaves the grid.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/scripted/ScriptedDevice.h"
#include "screen/LineEditor.h"

using namespace kelvoran;

namespace {

Key keyFor(std::uint8_t b, std::uint8_t next) {
  switch (b % 24) {
    case 0:
      return Key{KeyCode::Enter};
    case 1:
      return Key{KeyCode::Backspace};
    case 2:
      return Key{KeyCode::Delete};
    case 3:
      return Key{KeyCode::Insert};
    case 4:
      return Key{KeyCode::Left};
    case 5:
      return Key{KeyCode::Right};
    case 6:
      return Key{KeyCode::Home};
    case 7:
      return Key{KeyCode::End};
    case 8:
      return Key{KeyCode::CtrlLeft};
    case 9:
      return Key{KeyCode::CtrlRight};
    case 10:
      return Key{KeyCode::CtrlEnd};
    case 11:
      return Key{KeyCode::Escape};
    case 12:
      return Key{KeyCode::Tab};
    case 13:
      return b == 13 ? Key{KeyCode::Break} : Key{KeyCode::Function};
    case 14:
      return Key{KeyCode::Other};
    default:
      return Key::character(static_cast<std::uint8_t>(32 + next % 224));
  }
}

void check(const TextGrid& g) {
  if (g.cursorRow() < 1 || g.cursorRow() > g.rows()) std::abort();
  if (g.cursorColumn() < 1 || g.cursorColumn() > TextGrid::columns + 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  std::vector<Key> script;
  for (std::size_t i = 3; i + 1 < size; i += 2) script.push_back(keyFor(data[i], data[i + 1]));
  Screens screens;
  TextGrid* grid = &screens.text;
  if (data[0] & 1) {
    screens.page.open();
    grid = &screens.page;
  }
  grid->moveCursor(1 + data[1] % grid->rows(), 1 + data[2] % TextGrid::columns);
  ScriptedDevice device(screens, script);
  device.onWait = [&](const Screens&, std::size_t) { check(*grid); };
  try {
    for (;;) {
      readLine(*grid, device, (data[0] & 2) ? "Prompt? " : "");
      check(*grid);
    }
  } catch (const ProgramEnd& end) {
    if (end.reason != ProgramEnd::Reason::ScriptEnded && end.reason != ProgramEnd::Reason::Break)
      std::abort();
  }
  return 0;
}
