#pragma once
// What the floor programs share: the game's window and renderer made the way the game
// makes them (size, flags, logical size), and the time since the process began.
#include <SDL.h>

#include <chrono>
#include <cstdio>

namespace floor_program {

// When the process began, near enough: static initialisation runs right after loading
// (the game measures its first frame from the same point).
inline const auto kProcessStart = std::chrono::steady_clock::now();

inline double MsSinceStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
}

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool Open() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return Fail();
    // $SDL_RENDER_VSYNC=0 turns the wait for the display off, as it does for the game.
    renderer = SDL_CreateRenderer(window, -1,
                                  SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) return Fail();
    SDL_RenderSetLogicalSize(renderer, 1920, 1080);
    return true;
  }
  void Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {}
  }
  ~Window() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  static bool Fail() {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return false;
  }
};

}  // namespace floor_program
