// What passes between the program and the window module.
#pragma once

#include <memory>
#include <string>

#include "ports/Key.h"
#include "screen/ProgramEnd.h"
#include "screen/Screens.h"

namespace kelvoran {

// The window device as the window module hands it to the program. The program
// and the module each carry their own copy of the C++ runtime, so nothing of
// the runtime's own crosses between them: no exception leaves the module. An end, or a failure,
// comes back as a ProgramEnd, which the program then throws itself.
class WindowPort {
 public:
  virtual ~WindowPort() = default;
  // The next key; false with the end filled in when there is none.
  virtual bool waitKey(Key& key, ProgramEnd& end) noexcept = 0;
  // Presents the screens; false with the end filled in when it cannot.
  virtual bool present(ProgramEnd& end) noexcept = 0;
  // False with the end filled in when the window was closed.
  virtual bool checkEnding(ProgramEnd& end) noexcept = 0;
  virtual void beep() noexcept = 0;
  virtual void finish(const ProgramEnd& end) noexcept = 0;
};

// The window, or why it could not be opened.
struct OpenedWindow {
  std::unique_ptr<WindowPort> port;
  std::string error;
};

}  // namespace kelvoran

// The window module, kelvoran-window.so: the SDL2 window device built as a
// library of its own, so that only a program that opens a window loads SDL
// and the libraries SDL needs. It exports this one entry point, which opens
// the window on the screens.
extern "C" void kelvoran_open_window(const kelvoran::Screens& screens,
                                     kelvoran::OpenedWindow& opened) noexcept;

namespace kelvoran {

inline constexpr char windowModuleFile[] = "kelvoran-window.so";
inline constexpr char windowModuleEntry[] = "kelvoran_open_window";
using WindowModuleEntry = decltype(&kelvoran_open_window);

}  // namespace kelvoran
