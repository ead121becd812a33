#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/window/WindowDevice.h"
#include "platform/window/WindowModule.h"

namespace kelvoran {

namespace {

OpenedDevice failure(const std::string& why) {
  return {nullptr, "the window cannot be opened: " + why};
}

std::string lastDlError() {
  const char* text = dlerror();
  return text ? text : "unknown error";
}

}  // namespace

OpenedDevice openWindowDevice(const Screens& screens) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return failure("the program's own path is unknown (" + error.message() + ")");
  // In the build tree the module lies in lib/kelvoran beside the program;
  // installed, in the library folder of the prefix, found from bin.
  const fs::path beside = program.parent_path() / "lib/kelvoran" / windowModuleFile;
  const fs::path installed =
      (program.parent_path() / KELVORAN_WINDOW_MODULE_FROM_BIN / windowModuleFile)
          .lexically_normal();
  const fs::path& module = fs::exists(beside, error) ? beside : installed;

  // The module stays loaded for the rest of the process: the device's code is
  // in it. RTLD_NOW reports a missing SDL library here, not at the first call.
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return failure(lastDlError());
  auto* open = reinterpret_cast<WindowModuleEntry>(dlsym(handle, windowModuleEntry));
  if (!open) {
    const std::string why = lastDlError();
    dlclose(handle);
    return failure(why);
  }
  OpenedDevice opened;
  open(screens, opened);
  return opened;
}

}  // namespace kelvoran
