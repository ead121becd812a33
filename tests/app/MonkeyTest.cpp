// Random keys through the whole program: every screen it waits at keeps
// what every screen must hold, and the run ends only as the program may.
#include <gtest/gtest.h>

#include <random>

#include "tests/support/ProgramRun.h"

namespace kelvoran::testing {
namespace {

// Random keys, seeded and repeatable: mostly numbers ended by Enter (so that
// designs get completed and the results page is reached), mixed with every
// editing key, stray characters of the whole code page, M, and rare breaks.
class Monkey {
 public:
  explicit Monkey(unsigned seed) : random_(seed) {}

  std::vector<Key> keys(std::size_t count) {
    std::vector<Key> out;
    while (out.size() < count) token(out);
    return out;
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  void token(std::vector<Key>& out) {
    static const KeyCode editing[] = {KeyCode::Backspace, KeyCode::Delete,   KeyCode::Insert,
                                      KeyCode::Left,      KeyCode::Right,    KeyCode::Home,
                                      KeyCode::End,       KeyCode::CtrlLeft, KeyCode::CtrlRight,
                                      KeyCode::CtrlEnd,   KeyCode::Escape,   KeyCode::Tab,
                                      KeyCode::Function,  KeyCode::Other,    KeyCode::Enter};
    static const char* numbers[] = {
        "1",  "2",   "3",    "1000", "2e6",     "5", "10",        "15", "20",  "42",  "0", "-1",
        "22", "2.5", "1E39", "1,5",  "\"a,b\"", "m", "112000000", "35", "0.5", "7.5", "4", "21"};
    int kind = pick(100);
    if (kind < 55) {
      // A likely answer to the menu or a prompt. Choice 3 is kept rare so
      // that runs last long enough to reach the results page.
      const char* n = numbers[pick(std::size(numbers))];
      if (std::string(n) == "3" && pick(8) != 0) n = "1";
      for (Key k : typed(n)) out.push_back(k);
      out.push_back(Key{KeyCode::Enter});
    } else if (kind < 80) {
      out.push_back(Key{editing[pick(std::size(editing))]});
    } else if (kind < 99) {
      out.push_back(Key::character(static_cast<std::uint8_t>(32 + pick(224))));
    } else if (pick(40) == 0) {
      out.push_back(Key{KeyCode::Break});
    } else {
      for (int i = 0; i < 300; ++i) out.push_back(Key::character('9'));  // past the 255 limit
    }
  }

  std::mt19937 random_;
};

// Checks what every screen must satisfy whenever the program waits for a key.
void checkScreens(const Screens& s) {
  const TextGrid& grid = s.pageShown() ? static_cast<const TextGrid&>(s.page) : s.text;
  ASSERT_GE(grid.cursorRow(), 1);
  ASSERT_LE(grid.cursorRow(), grid.rows());
  ASSERT_GE(grid.cursorColumn(), 1);
  ASSERT_LE(grid.cursorColumn(), TextGrid::columns + 1);
  if (grid.inputCursorVisible()) {
    ASSERT_GE(grid.inputCursorRow(), 1);
    ASSERT_LE(grid.inputCursorRow(), grid.rows());
    ASSERT_GE(grid.inputCursorColumn(), 1);
    ASSERT_LE(grid.inputCursorColumn(), TextGrid::columns);
  }
  for (int row = 1; row <= TextScreen::rowCount; ++row) {
    for (int column = 1; column <= TextGrid::columns; ++column) {
      ASSERT_LT(s.text.cell(row, column).fg, 16);
      ASSERT_LT(s.text.cell(row, column).bg, 8);
    }
  }
}

TEST(Monkey, AHundredThousandRandomKeysNeverBreakTheProgram) {
  Monkey monkey(20261222);
  std::size_t used = 0;
  int runs = 0, pages = 0, finishedByChoice = 0, breaks = 0;
  while (used < 100000) {
    Screens screens;
    ScriptedDevice device(screens, monkey.keys(4000));
    DriveFolder drive(KELVORAN_BUNDLED_DRIVE_C);
    std::size_t waits = 0;
    device.onWait = [&](const Screens& s, std::size_t) {
      if (s.pageShown() && (waits++ % 16 == 0)) {
        ++pages;
        for (std::uint8_t p : s.page.pixels()) ASSERT_LT(p, 16);
      }
      checkScreens(s);
    };
    ProgramEnd end = runProgram(screens, device, drive);
    ASSERT_TRUE(end.reason == ProgramEnd::Reason::Finished ||
                end.reason == ProgramEnd::Reason::Break ||
                end.reason == ProgramEnd::Reason::ScriptEnded)
        << "run " << runs << " ended with status " << end.status << ": " << end.message;
    if (end.reason == ProgramEnd::Reason::Finished) ++finishedByChoice;
    if (end.reason == ProgramEnd::Reason::Break) ++breaks;
    used += device.keysUsed();
    ++runs;
  }
  RecordProperty("runs", runs);
  std::printf("monkey: %d runs, %d finished by choice 3, %d by a break, %d page checks\n", runs,
              finishedByChoice, breaks, pages);
}

}  // namespace
}  // namespace kelvoran::testing
