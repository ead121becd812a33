// ALSA's error handler replaced by one that drops its messages, where SDL
// has loaded ALSA.
#include "platform/window/QuietAlsa.h"

#include <dlfcn.h>

namespace kelvoran {

namespace {

void dropAlsaError(const char*, int, const char*, int, const char*, ...) {}

using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

}  // namespace

void quietAlsa() {
  // Only a library already in the process is taken; its handle is let go at
  // once (the library stays, SDL holds it).
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (!alsa) return;
  if (const auto set =
          reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
    set(dropAlsaError);
  }
  dlclose(alsa);
}

}  // namespace kelvoran
