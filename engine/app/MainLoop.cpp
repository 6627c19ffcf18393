#include "engine/app/MainLoop.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#endif

namespace engine {

namespace {
std::function<void(bool)> g_pageShown;
}  // namespace

void OnPageShown(std::function<void(bool shown)> handler) { g_pageShown = std::move(handler); }

#ifndef __EMSCRIPTEN__

void RunFrames(std::function<bool()> step, std::function<void()> finish, bool) noexcept {
  while (step()) {}
  finish();
}

#else

namespace {
struct PageLoop {
  std::function<bool()> step;
  std::function<void()> finish;
  bool fixedSteps = false;
};
PageLoop g_pageLoop;
// Fixed steps run for at most this long in one display frame, so input, drawing and the
// page's own work go on between them.
constexpr double kStepBudgetMs = 12.0;

void EndPageLoop() {
  emscripten_cancel_main_loop();
  g_pageLoop.finish();
  // The page learns the run is over (its tests read the trace then).
  EM_ASM(if (Module.onRunEnded) Module.onRunEnded(););
}

bool g_firstFrameTold = false;

void PageFrame() {
  const double start = emscripten_get_now();
  bool more = true;
  do {
    more = g_pageLoop.step();
  } while (more && g_pageLoop.fixedSteps && emscripten_get_now() - start < kStepBudgetMs);
  if (!g_firstFrameTold) {
    // The page shows what this callback drew once it returns.
    g_firstFrameTold = true;
    EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
  }
  if (!more) EndPageLoop();
}
}  // namespace

void RunFrames(std::function<bool()> step, std::function<void()> finish, bool fixedSteps) noexcept {
  g_pageLoop = {std::move(step), std::move(finish), fixedSteps};
  // 0: the browser's display rate; true: the caller's stack is kept and this never returns.
  emscripten_set_main_loop(PageFrame, 0, true);
}

// What the page tells the game, called from its script (web/page.js).
extern "C" {
EMSCRIPTEN_KEEPALIVE void zanshin_page_shown(int shown) {
  if (g_pageShown) g_pageShown(shown != 0);
}
// The browser's safe area (its insets), in screen pixels of the game's frame, origin bottom-left.
EMSCRIPTEN_KEEPALIVE void zanshin_set_safe_area(float x, float y, float w, float h) {
  Canvas::SetSafeArea(RectF{x, y, w, h});
}
}

#endif

}  // namespace engine
