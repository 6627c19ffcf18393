// The floor of a windowed frame: ten full-frame textured quads, blended, drawn into the
// game's window at its logical size and presented, FRAMES times (default 600).
// Prints the frames and the draw calls per frame; the caller times the process.
#include <cstdlib>
#include <vector>

#include "FloorWindow.h"

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 600;
  constexpr int kQuads = 10;
  floor_program::Window w;
  if (!w.Open()) return 1;
  // A picture as large as the frame, with soft alpha, as the sky and scenery are.
  constexpr int kW = 1920, kH = 1080;
  SDL_Texture* tex = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kW, kH);
  if (!tex) return floor_program::Window::Fail() ? 0 : 1;
  std::vector<Uint32> px(static_cast<size_t>(kW) * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      px[static_cast<size_t>(y) * kW + x] = (static_cast<Uint32>(96 + (y * 96) / kH) << 24) |
                                            (static_cast<Uint32>(x * 255 / kW) << 16) |
                                            (static_cast<Uint32>(y * 255 / kH) << 8) | 0x80u;
  SDL_UpdateTexture(tex, nullptr, px.data(), kW * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  for (int f = 0; f < frames; ++f) {
    w.Pump();
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    for (int q = 0; q < kQuads; ++q) {
      const SDL_Rect dst{q * 2, q, kW, kH};  // a little apart, so no quad is skipped as a repeat
      SDL_RenderCopy(w.renderer, tex, nullptr, &dst);
    }
    SDL_RenderPresent(w.renderer);
  }
  SDL_DestroyTexture(tex);
  std::printf("frames %d drawCalls %d\n", frames, kQuads);
  return 0;
}
