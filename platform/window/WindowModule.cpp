#include "platform/window/WindowModule.h"

#include "platform/window/SdlWindow.h"

extern "C" __attribute__((visibility("default"))) void kelvoran_open_window(
    const kelvoran::Screens& screens, kelvoran::OpenedDevice& opened) {
  opened = kelvoran::openSdlWindow(screens);
}
