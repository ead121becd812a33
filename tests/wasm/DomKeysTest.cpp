// The browser's key events as the core's keys: each DOM `key` value with Ctrl
// and Alt, and what it must give.
#include "platform/web/DomKeys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/Printers.h"

namespace kelvoran {
namespace {

struct DomKeyCase {
  const char* name;
  const char* key;
  bool ctrl;
  bool alt;
  std::optional<Key> expected;
};

void PrintTo(const DomKeyCase& c, std::ostream* os) {
  *os << c.name;
}

class DomKeys : public ::testing::TestWithParam<DomKeyCase> {};

INSTANTIATE_TEST_SUITE_P(
    Events, DomKeys,
    ::testing::Values(DomKeyCase{"Enter", "Enter", false, false, Key{KeyCode::Enter}},
                      DomKeyCase{"Backspace", "Backspace", false, false, Key{KeyCode::Backspace}},
                      DomKeyCase{"Insert", "Insert", false, false, Key{KeyCode::Insert}},
                      DomKeyCase{"Home", "Home", false, false, Key{KeyCode::Home}},
                      DomKeyCase{"End", "End", false, false, Key{KeyCode::End}},
                      DomKeyCase{"CtrlEnd", "End", true, false, Key{KeyCode::CtrlEnd}},
                      DomKeyCase{"Left", "ArrowLeft", false, false, Key{KeyCode::Left}},
                      DomKeyCase{"CtrlRight", "ArrowRight", true, false, Key{KeyCode::CtrlRight}},
                      DomKeyCase{"UpIsOther", "ArrowUp", false, false, Key{KeyCode::Other}},
                      DomKeyCase{"CtrlC", "c", true, false, Key{KeyCode::Break}},
                      DomKeyCase{"CtrlShiftC", "C", true, false, Key{KeyCode::Break}},
                      DomKeyCase{"Pause", "Pause", false, false, Key{KeyCode::Break}},
                      DomKeyCase{"F1", "F1", false, false, Key{KeyCode::Function}},
                      DomKeyCase{"F12", "F12", false, false, Key{KeyCode::Function}},
                      DomKeyCase{"F13IsNothing", "F13", false, false, std::nullopt},
                      DomKeyCase{"Digit", "7", false, false, Key::character('7')},
                      DomKeyCase{"Space", " ", false, false, Key::character(' ')},
                      // é is code 130 of code page 437; the euro sign is not in it.
                      DomKeyCase{"AccentedLetter", "\xC3\xA9", false, false, Key::character(130)},
                      DomKeyCase{"OutsideTheCodePage", "\xE2\x82\xAC", false, false,
                                 Key{KeyCode::Other}},
                      DomKeyCase{"AltGrCharacter", "@", true, true, Key::character('@')},
                      DomKeyCase{"CtrlLetterIsTheBrowsers", "r", true, false, std::nullopt},
                      DomKeyCase{"ShiftAlone", "Shift", false, false, std::nullopt},
                      DomKeyCase{"DeadKey", "Dead", false, false, std::nullopt},
                      DomKeyCase{"Unidentified", "Unidentified", false, false, std::nullopt},
                      DomKeyCase{"Empty", "", false, false, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(DomKeys, GiveTheLineEditorsKey) {
  const DomKeyCase& c = GetParam();
  EXPECT_EQ(domKey(c.key, c.ctrl, c.alt), c.expected);
}

}  // namespace
}  // namespace kelvoran
