// How a run ends once something went wrong: a fatal error stays the end
// however its wait for a key is left, and an exception nobody meant to throw
// ends with a status and a message of its own.
#include <gtest/gtest.h>

#include <new>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/Program.h"
#include "platform/scripted/ScriptedDevice.h"
#include "tests/support/NoDrive.h"

namespace kelvoran::testing {
namespace {

// A noninverting design at 5 %, which reads a value file.
std::vector<Key> designKeys() {
  return typed("\n2\n1000\n10\n15\n2\n5\n");
}

struct WayOut {
  const char* name;
  ProgramEnd end;  // what the wait at "Hit any key to return to system" ends with
};

void PrintTo(const WayOut& w, std::ostream* out) {
  *out << w.name;
}

class FatalWait : public ::testing::TestWithParam<WayOut> {};

TEST_P(FatalWait, EveryWayOutEndsWith255AndTheMessage) {
  Screens screens;
  ScriptedDevice device(screens, designKeys());
  device.onWait = [&](const Screens& shown, std::size_t keyIndex) {
    if (keyIndex < designKeys().size()) return;
    ASSERT_NE(shown.text.rowText(15).find("Hit any key to return to system"), std::string::npos);
    throw GetParam().end;
  };
  NoDrive drive;
  ProgramEnd end = runProgram(screens, device, drive);
  EXPECT_EQ(end.reason, ProgramEnd::Reason::Fatal);
  EXPECT_EQ(end.status, 255);
  EXPECT_EQ(end.message.rfind("Path not found in module KELVORAN at address ", 0), 0u)
      << end.message;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FatalWait,
    ::testing::Values(WayOut{"SigTerm", {ProgramEnd::Reason::Signal, 143, {}}},
                      WayOut{"SigHup", {ProgramEnd::Reason::Signal, 129, {}}},
                      WayOut{"TerminalClosed", {ProgramEnd::Reason::InputClosed, 1, "closed"}},
                      WayOut{"WindowClosed", {ProgramEnd::Reason::InputClosed, 0, {}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A keyboard whose wait fails the way a library or the memory can.
template <typename Failure>
struct FailingKeyboard : ScriptedDevice {
  using ScriptedDevice::ScriptedDevice;
  Key waitKey() override { throw Failure("vector::_M_realloc_insert"); }
};

// Out of memory, as a failing allocation throws it.
struct BadAllocKeyboard : ScriptedDevice {
  using ScriptedDevice::ScriptedDevice;
  Key waitKey() override { throw std::bad_alloc(); }
};

TEST(UnexpectedException, EndsWith70AndSaysItIsTheProgramsFault) {
  Screens screens;
  NoDrive drive;
  BadAllocKeyboard outOfMemory(screens, {});
  ProgramEnd end = runProgram(screens, outOfMemory, drive);
  EXPECT_EQ(end.status, 70);
  EXPECT_EQ(end.message,
            "kelvoran: internal error (out of memory); this is a fault of the program, not of what "
            "was typed or read");

  Screens other;
  FailingKeyboard<std::length_error> library(other, {});
  end = runProgram(other, library, drive);
  EXPECT_EQ(end.status, 70);
  EXPECT_NE(end.message.find("(vector::_M_realloc_insert); this is a fault of the program"),
            std::string::npos)
      << end.message;
}

}  // namespace
}  // namespace kelvoran::testing
