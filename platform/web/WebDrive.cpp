#include "platform/web/WebDrive.h"

#include <emscripten.h>

namespace kelvoran {

namespace {

// Resolves once the page has put the value files in place (page.js).
EM_ASYNC_JS(void, waitForValueFiles, (), { await Module.kelvoran.valueFiles; });

}  // namespace

OpenedRecords WebDrive::openRecords(std::string_view dosPath) {
  if (!ready_) {
    waitForValueFiles();
    ready_ = true;
  }
  return folder_.openRecords(dosPath);
}

}  // namespace kelvoran
