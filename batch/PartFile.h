// A part file: an op-amp or comparator of the user's own as JSON, read and
// checked field by field; the built-in parts in the same format.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "design/PartProfile.h"

namespace kelvoran {

// A part file read: the part, or the sentence that names the file and the
// field that is wrong.
struct PartRead {
  std::optional<PartProfile> part;
  std::string error;
};

// Reads and checks the part file at path.
PartRead readPartFile(const std::string& path);

// The same from a file's text; `name` is the file as the error names it.
PartRead readPartText(const std::string& text, const std::string& name);

// A part as its file holds it: two-space indented JSON, one line at its end.
std::string partFileText(const PartProfile& part);

// The parts as one JSON array, each as its file holds it.
std::string partsJson(const std::vector<PartProfile>& parts);

// The built-in op-amps, as the form chooses them by frequency.
std::vector<PartProfile> builtInParts();

// The parts known, one a line: name, supply span, output headroom, the
// swing table's reach and the dynamics' speed.
std::string partListing(const std::vector<PartProfile>& parts);

}  // namespace kelvoran
