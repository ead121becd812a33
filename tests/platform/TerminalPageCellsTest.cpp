// The graphics page in terminal cells, traced from its sketch: lines join by
// their arms, slants and rings are their symbols, texts stay text and fills
// are the cells' background; both result pages read as their circuits.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/terminal/LineSymbols.h"
#include "platform/terminal/PageCells.h"
#include "platform/terminal/SketchTrace.h"
#include "screen/Cp437.h"
#include "tests/support/PageCellPrinter.h"
#include "tests/support/PageRun.h"
#include "tests/support/TemporaryFolder.h"

namespace kelvoran {
namespace {

std::string utf8(char32_t symbol) {
  std::string out;
  if (symbol < 0x80) {
    out += static_cast<char>(symbol);
  } else if (symbol < 0x800) {
    out += static_cast<char>(0xC0 | (symbol >> 6));
    out += static_cast<char>(0x80 | (symbol & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (symbol >> 12));
    out += static_cast<char>(0x80 | ((symbol >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (symbol & 0x3F));
  }
  return out;
}

// The cells as lines of text, trailing blanks kept.
std::string cellText(const std::vector<PageCell>& cells, int columns) {
  std::string out;
  for (std::size_t at = 0; at < cells.size(); ++at) {
    const PageCell& cell = cells[at];
    out +=
        cell.symbol ? utf8(cell.symbol) : cp437ToUtf8(std::string(1, static_cast<char>(cell.code)));
    if ((at + 1) % columns == 0) out += '\n';
  }
  return out;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct SchematicCase {
  const char* name;
  int selection;
  int scale;
};

void PrintTo(const SchematicCase& c, std::ostream* os) {
  *os << c.name;
}

class TracedResultPage : public ::testing::TestWithParam<SchematicCase> {};

// Both result pages, waiting at their prompt, as the text a person reads.
TEST_P(TracedResultPage, ReadsAsItsCircuit) {
  const SchematicCase& c = GetParam();
  testing::PageRun run(testing::plainDesign(c.selection));
  run.drawSchematic();
  ASSERT_FALSE(run.showPanel());
  PageCells cells;
  const std::string text = cellText(cells.render(run.page(), c.scale), 80 * c.scale);
  const std::string golden = std::string(KELVORAN_TEST_DATA) + "/" + c.name + ".txt";
  if (text != readFile(golden)) {
    const std::string written = ::testing::TempDir() + c.name + ".txt";
    std::ofstream(written) << text;
    ADD_FAILURE() << "the cells differ from " << golden << "; they are in " << written << "\n"
                  << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Schematics, TracedResultPage,
                         ::testing::Values(SchematicCase{"inverting-80x30", 1, 1},
                                           SchematicCase{"noninverting-80x30", 2, 1},
                                           SchematicCase{"inverting-160x60", 1, 2},
                                           SchematicCase{"noninverting-160x60", 2, 2}),
                         [](const ::testing::TestParamInfo<SchematicCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace kelvoran
