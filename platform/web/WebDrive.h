// Drive C: of the browser: the value files the page fetches beside the
// program's start, waited for only when one is first opened.
#pragma once

#include "platform/drive/DriveFolder.h"

namespace kelvoran {

// The folder /drive-c of the program's file system, where the page puts the
// site's value files as they arrive; opening a file first waits until the
// page has put all of them in place (or found them missing), so that nothing
// at start-up waits for them.
class WebDrive : public Drive {
 public:
  OpenedRecords openRecords(std::string_view dosPath) override;

 private:
  DriveFolder folder_{"/drive-c"};
  bool ready_ = false;
};

}  // namespace kelvoran
