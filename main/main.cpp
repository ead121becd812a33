// kelvoran: designs a Schmitt trigger around an op-amp on a dual supply.
#include <cstdio>
#include <exception>

#include "app/Program.h"
#include "platform/OpenDevice.h"
#include "platform/drive/DriveFolder.h"

int main() {
  using namespace kelvoran;
  Screens screens;
  OpenedDevice opened = openDevice(screens);
  if (!opened.device) {
    std::fprintf(stderr, "kelvoran: %s\n", opened.error.c_str());
    return 1;
  }
  DriveFolder drive;
  ProgramEnd end;
  try {
    end = runProgram(screens, *opened.device, drive);
  } catch (const std::exception& error) {
    // Nothing the program does should get here (out of memory, say); the
    // device still restores the terminal or closes the window.
    end = {ProgramEnd::Reason::Fatal, 255, std::string("kelvoran: ") + error.what()};
  }
  opened.device->finish(end);
  return end.status;
}
