// A temporary folder of a test's own.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace kelvoran::testing {

// A folder of its own for one test's files, made by mkdtemp under the
// system's temporary folder (so parallel tests never share a name) and
// removed with everything in it afterwards.
struct TemporaryFolder {
  std::filesystem::path path;

  explicit TemporaryFolder(const std::string& prefix = "kelvoran") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
};

}  // namespace kelvoran::testing
