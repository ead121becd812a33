// Drive C: of the browser: the site's value files, which the page fetches
// beside the program's start.
#pragma once

#include "ports/Drive.h"

namespace kelvoran {

// C:\KELVORAN\ holds the value files the page fetched from the site's
// folder drive-c/KELVORAN/ (by their names in capitals, which DOS names match
// whatever their case); a file the page could not fetch is not found. The
// first opening waits until the page has all of them, so that nothing at
// start-up waits for them; a drive made once they are there (`fetched`)
// never waits. No file system is involved: the bytes come from the page.
class WebDrive : public Drive {
 public:
  explicit WebDrive(bool fetched = false) : ready_(fetched) {}
  OpenedRecords openRecords(std::string_view dosPath) override;

 private:
  bool ready_;
};

}  // namespace kelvoran
