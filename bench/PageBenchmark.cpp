// The whole inverting page (schematic and results panel) drawn in the model,
// against a plain memset of the page's pixel buffer measured in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/scripted/ScriptedDevice.h"
#include "present/ResultsPanel.h"
#include "present/Schematics.h"
#include "tests/support/NoDrive.h"

namespace kelvoran {
namespace {

void fillDesign(DesignRecord& r) {
  r.selection = 1;
  r.ic1 = "NE531N";
  r.freq = 1000;
  r.vin = 10;
  r.vcc = 15;
  r.trig = 2;
  r.tolerance = 5;
  r.swingLimit = 42;
  r.vout = 28;
  r.r1 = 300000;
  r.r2 = 51000;
}

void invertingPage(benchmark::State& state) {
  Screens screens;
  testing::NoDrive drive;
  std::vector<Key> enter{Key{KeyCode::Enter}};
  for (auto _ : state) {
    ScriptedDevice device(screens, enter);
    Session session{DesignRecord{}, screens, device, drive};
    fillDesign(session.record);
    screens.showTextScreen();
    drawInvertingSchematic(session);
    showResultsPanel(session);
    benchmark::DoNotOptimize(screens.page.pixels().data());
  }
}
BENCHMARK(invertingPage);

void memsetPage(benchmark::State& state) {
  std::vector<std::uint8_t> pixels(640 * 480);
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
