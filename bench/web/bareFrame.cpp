// The browser benchmarks' floor: a bare page built with the program's flags
// that paints one 640x480 frame through putImageData at start, and another at
// each key, waiting for keys as the program does (ASYNCIFY, a promise).
#include <emscripten.h>

#include <cstdint>
#include <vector>

EM_ASYNC_JS(int, waitForKeyEvent, (), { return await Module.bare.waitForKey(); });

EM_JS(void, paintCanvas, (const std::uint8_t* rgba, int width, int height),
      { Module.bare.paint(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height); });

int main() {
  constexpr int width = 640;
  constexpr int height = 480;
  std::vector<std::uint8_t> rgba(width * height * 4, 255);
  for (std::uint8_t shade = 0;; shade += 85) {
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = shade;
    paintCanvas(rgba.data(), width, height);
    waitForKeyEvent();
  }
}
