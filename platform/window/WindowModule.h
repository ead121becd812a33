#pragma once

#include "platform/OpenDevice.h"

// The window module, kelvoran-window.so: the SDL2 window device built as a
// library of its own, so that only a program that opens a window loads SDL
// and the libraries SDL needs. It exports this one entry point, which opens
// the window on the screens and fills `opened` as openWindowDevice returns it.
extern "C" void kelvoran_open_window(const kelvoran::Screens& screens,
                                     kelvoran::OpenedDevice& opened);

namespace kelvoran {

inline constexpr char windowModuleFile[] = "kelvoran-window.so";
inline constexpr char windowModuleEntry[] = "kelvoran_open_window";
using WindowModuleEntry = decltype(&kelvoran_open_window);

}  // namespace kelvoran
