// kelvoran-design's output files: each written whole or not at all, standard
// output among them, and two outputs that name one file found out.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvoran {

// A file the command writes, as the command line names it.
struct OutputFile {
  std::string option;  // "--page"; empty for the report
  std::string path;    // "-" for standard output
};

// Writes a file whole. "-" is standard output. A regular file, new or old, is
// written to a temporary file in its folder (.kv-XXXXXX, whatever the name's
// length; removed by an ending signal, see EndingSignals.h) that replaces it
// only once complete (an old file's permissions and owner kept; a new one
// gets 0666 less the umask); symbolic links are followed to the file they
// name.
// Anything else (a device, a pipe) is written in place and never removed; a
// pipe that no process reads is refused at once. Nothing on success, else
// the sentence that says what could not be written and why.
std::optional<std::string> writeOutput(const OutputFile& file, std::string_view contents);

// Closes standard output; nothing on success, else the sentence that says
// why what was written there may be lost.
std::optional<std::string> closeStandardOutput();

// The first two outputs that would write one file (the same path, another
// spelling of it, a link to it, standard output under another name), by
// their places in the list.
std::optional<std::pair<std::size_t, std::size_t>> sameFile(const std::vector<OutputFile>& files);

}  // namespace kelvoran
