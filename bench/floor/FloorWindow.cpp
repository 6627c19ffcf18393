// The floor of a windowed start: open a window, make its renderer, present one frame.
// Prints the milliseconds from the process's start to the end of that present.
#include "FloorWindow.h"

int main(int, char**) {
  floor_program::Window w;
  if (!w.Open()) return 1;
  w.Pump();
  SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
  SDL_RenderClear(w.renderer);
  SDL_RenderPresent(w.renderer);
  std::printf("firstPresentMs %.1f\n", floor_program::MsSinceStart());
  return 0;
}
