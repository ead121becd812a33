// The whole inverting page (schematic and results panel) drawn in the model,
// against a plain memset of the page's pixel buffer measured in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "tests/support/PageRun.h"

namespace kelvoran {
namespace {

// The page drawn again on the same screens, as each design draws it; the
// panel's wait for a key ends at once, as the run has no keys.
void invertingPage(benchmark::State& state) {
  testing::PageRun run(testing::plainDesign());
  for (auto _ : state) {
    run.screens->showTextScreen();
    run.record() = testing::plainDesign();
    run.drawSchematic();
    run.showPanel();
    benchmark::DoNotOptimize(run.page().pixels().data());
  }
}
BENCHMARK(invertingPage);

void memsetPage(benchmark::State& state) {
  std::vector<std::uint8_t> pixels(GraphicsPage::width * GraphicsPage::height);
  for (auto _ : state) {
    std::memset(pixels.data(), static_cast<int>(state.iterations() & 15), pixels.size());
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(memsetPage);

}  // namespace
}  // namespace kelvoran

BENCHMARK_MAIN();
