// The terminal's side of showing a result page in symbols: the computing
// notice's frame, then the page's frame (cells, terminal cells, bytes), two
// designs taking turns so that every page differs from the one before.
#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/terminal/FrameRenderer.h"
#include "platform/terminal/TerminalCodes.h"
#include "platform/terminal/TerminalPainter.h"
#include "tests/support/PageRun.h"

// From terminfo (term.h's macros would clash with the frame's names).
extern "C" int setupterm(const char* term, int fd, int* error);

namespace kelvoran {
namespace {

// A page at its prompt, as the results panel leaves it while it waits.
std::unique_ptr<testing::PageRun> pageOf(DesignRecord record) {
  auto run = std::make_unique<testing::PageRun>(std::move(record));
  run->drawSchematic();
  run->showPanel();
  return run;
}

// Two inverting designs (later designs: a few rows change), or an inverting
// and a noninverting one (the first design after the title screen's
// samples: every row changes).
void symbolPage(benchmark::State& state) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  int error = 0;
  if (setupterm("xterm-256color", fileno(stdout), &error) != 0) {
    state.SkipWithError("no terminfo entry for xterm-256color");
    return;
  }
  TerminalCodes codes;
  TerminalPainter painter(true, codes.colorCount());
  FrameRenderer renderer(codes);
  DesignRecord second = testing::plainDesign(state.range(0) ? 1 : 2);
  second.trig = 3;
  second.r1 = 6800;
  std::unique_ptr<testing::PageRun> pages[] = {pageOf(testing::plainDesign()), pageOf(second)};
  Screens notice;
  notice.text.printAt(12, 30, "Computing ...");
  std::size_t bytes = 0;
  int turn = 0;
  for (auto _ : state) {
    TerminalFrame text = painter.paint(notice, 30, 80);
    codes.useLineDrawing(text);
    bytes += renderer.render(text).size();
    TerminalFrame page = painter.paint(*pages[turn ^= 1]->screens, 30, 80);
    codes.useLineDrawing(page);
    bytes += renderer.render(page).size();
  }
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(symbolPage)->ArgName("sameSchematic")->Arg(1)->Arg(0);

}  // namespace
}  // namespace kelvoran

BENCHMARK_MAIN();
