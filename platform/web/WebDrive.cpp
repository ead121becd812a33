// Drive C: of the browser: the value files the page fetched, copied out of
// it on demand.
#include "platform/web/WebDrive.h"

#include <emscripten.h>

#include <string>
#include <vector>

#include "platform/drive/RecordBytes.h"
#include "platform/drive/ValueFileLimit.h"

namespace kelvoran {

namespace {

// Resolves once the page has fetched the value files (page.js).
EM_ASYNC_JS(void, waitForValueFiles, (), { await Module.kelvoran.valueFiles; });

// The size of the value file of that name the page fetched, or -1.
EM_JS(int, valueFileSize, (const char* name), {
  const bytes = Module.kelvoran.valueFile(UTF8ToString(name));
  return bytes ? bytes.length : -1;
});

// Copies the bytes of that value file to `out`.
EM_JS(void, copyValueFile, (const char* name, unsigned char* out),
      { HEAPU8.set(Module.kelvoran.valueFile(UTF8ToString(name)), out); });

// The name after C:\KELVORAN\ in capitals, or nothing for a path elsewhere.
bool fileOfTheFolder(std::string_view dosPath, std::string& name) {
  constexpr std::string_view folder = "C:\\KELVORAN\\";
  if (dosPath.size() <= folder.size()) return false;
  for (std::size_t i = 0; i < dosPath.size(); ++i) {
    char c = dosPath[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == '/') c = '\\';
    if (i < folder.size() && c != folder[i]) return false;
    if (i >= folder.size()) {
      if (c == '\\' || c == '\0') return false;
      name += c;
    }
  }
  return true;
}

}  // namespace

OpenedRecords WebDrive::openRecords(std::string_view dosPath) {
  if (!ready_) {
    waitForValueFiles();
    ready_ = true;
  }
  std::string name;
  if (!fileOfTheFolder(dosPath, name)) return {nullptr, "Path not found"};
  const int size = valueFileSize(name.c_str());
  if (size < 0) return {nullptr, "File not found"};
  if (size > largestValueFile) return {nullptr, valueFileTooLarge};
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  copyValueFile(name.c_str(), bytes.data());
  return {std::make_unique<RecordBytes>(std::move(bytes), true), {}};
}

}  // namespace kelvoran
