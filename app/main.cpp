// kelvoran: designs a Schmitt trigger around an op-amp on a dual supply.
#include <cstdio>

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
  DriveFolder drive(driveCFolder());
  ProgramEnd end = runProgram(screens, *opened.device, drive);
  opened.device->finish(end);
  return end.status;
}
