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
  } catch (...) {
    // runProgram() hands back every exception it knows; the device still
    // restores the terminal or closes the window.
    end = ProgramEnd::internal("an unknown exception");
  }
  opened.device->finish(end);
  return end.status;
}
