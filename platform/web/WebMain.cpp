// kelvoran in a web browser: the program's main loop on the page's device and
// the value files the page fetched from the site.
#include "app/Program.h"
#include "platform/web/WebDevice.h"
#include "platform/web/WebDrive.h"

int main() {
  using namespace kelvoran;
  Screens screens;
  std::unique_ptr<Device> device = openWebDevice(screens);
  WebDrive drive;
  ProgramEnd end;
  try {
    end = runProgram(screens, *device, drive);
  } catch (...) {
    end = ProgramEnd::internal("an unknown exception");
  }
  device->finish(end);
  return end.status;
}
