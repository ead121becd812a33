// bare_window: the least an SDL2 program does to show a frame like the
// program's window, the reference for bench/window_frames.sh. It opens a
// resizable window of the given size on the same surface path (the window's
// own image, no GL), paints a frame of 640 by 400 palette dots scaled to the
// whole window, sends it, and paints a frame of other colours at every key,
// until the window is closed. It uses nothing of the C++ library, so it loads
// only SDL and what SDL needs.
//
//   bare_window WIDTH HEIGHT
#include <SDL.h>

#include <cstdint>
#include <cstdlib>

namespace {

// Sixteen colours as the program's palette has them.
constexpr std::uint8_t levels[16][3] = {
    {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},  {170, 0, 0},   {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},  {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255}};

// Every window pixel from the dot under it (a column table, one 32-bit store
// each).
void paint(SDL_Window* window, int phase) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return;
  Uint32 palette[16];
  for (int c = 0; c < 16; ++c) {
    palette[c] = SDL_MapRGB(surface->format, levels[c][0], levels[c][1], levels[c][2]);
  }
  static std::uint8_t dots[640 * 400];
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x)
      dots[y * 640 + x] = static_cast<std::uint8_t>((x / 8 + y / 16 + phase) % 16);
  }
  int* columns = static_cast<int*>(SDL_malloc(sizeof(int) * surface->w));
  for (int x = 0; x < surface->w; ++x) columns[x] = x * 640 / surface->w;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    auto* out =
        reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
    const std::uint8_t* row = dots + (y * 400 / surface->h) * 640;
    for (int x = 0; x < surface->w; ++x) out[x] = palette[row[columns[x]]];
  }
  SDL_UnlockSurface(surface);
  SDL_free(columns);
  SDL_UpdateWindowSurface(window);
}

}  // namespace

int main(int argc, char** argv) {
  const int width = argc > 2 ? std::atoi(argv[1]) : 1280;
  const int height = argc > 2 ? std::atoi(argv[2]) : 960;
  // The program's own settings, so that SDL does the same work for both.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_RESIZABLE);
  if (!window) return 1;
  int phase = 0;
  paint(window, phase);
  for (SDL_Event event; SDL_WaitEvent(&event);) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_KEYDOWN) paint(window, ++phase);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
