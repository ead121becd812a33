// Finding and loading a module beside the program, in the build tree or
// where it is installed.
#include "platform/Module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace kelvoran {

namespace {

std::string lastDlError() {
  const char* text = dlerror();
  return text ? text : "unknown error";
}

}  // namespace

ModuleEntry loadModule(const char* file, const char* entry) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return {nullptr, "the program's own path is unknown (" + error.message() + ")"};
  const fs::path beside = program.parent_path() / "lib/kelvoran" / file;
  const fs::path installed =
      (program.parent_path() / KELVORAN_MODULES_FROM_BIN / file).lexically_normal();
  const fs::path& module = fs::exists(beside, error) ? beside : installed;

  // A library the module needs and lacks is reported here either way; its
  // functions are bound at their first call (the module was linked against
  // them, none missing), which spares binding the thousands it never calls.
  void* handle = dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!handle) return {nullptr, lastDlError()};
  void* found = dlsym(handle, entry);
  if (!found) {
    const std::string why = lastDlError();
    dlclose(handle);
    return {nullptr, why};
  }
  return {found, ""};
}

}  // namespace kelvoran
