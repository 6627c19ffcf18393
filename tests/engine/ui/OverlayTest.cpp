/*
 * Renders a red UI box through the real render system on an offscreen backend and reads pixels
 * back to see where it landed. The engine and renderer come up first, then the UI system is
 * attached to the renderer, and detaching it must take the box out of the next frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// Allows 8 steps of difference per colour channel and ignores alpha, so small rounding in
// rendering does not fail the test.
bool Near(const Color& got, const Color& want) {
  auto d = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)); };
  return d(got.R8(), want.R8()) <= 8 && d(got.G8(), want.G8()) <= 8 && d(got.B8(), want.B8()) <= 8;
}

// The canvases reach the screen as an overlay of the render system.
TEST(UiOverlay, CanvasIsDrawnOverTheFrame) {
  // The final 0 leaves a driver already chosen in the environment untouched.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Input::SetScreenSize({1920, 1080});
  Engine engine;
  RenderSystem render;
  std::string error;
  ASSERT_TRUE(render.Init({.backend = RenderOptions::Backend::Offscreen}, &error)) << error;
  engine.AddSystem(&render);
  UiSystem ui;
  engine.AddSystem(&ui);
  ui.AttachToRenderer(render);

  SceneObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  SceneObject* box = engine.CreateObject("box", canvas);
  auto* rt = box->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 0};  // bottom-left corner, 200 x 100
  rt->offsetMin = {0, 0};
  rt->offsetMax = {200, 100};
  box->AddComponent<Image>()->color = Color::Red();

  render.RenderFrame();
  // Painter space is top-left: the box covers y 980..1080.
  EXPECT_TRUE(Near(render.ReadPixel(100, 1030), Color::Red()));
  EXPECT_FALSE(Near(render.ReadPixel(100, 900), Color::Red()));
  EXPECT_FALSE(Near(render.ReadPixel(300, 1030), Color::Red()));

  ui.DetachFromRenderer();
  render.RenderFrame();
  EXPECT_FALSE(Near(render.ReadPixel(100, 1030), Color::Red()));
  engine.RemoveSystem(&ui);
}

}  // namespace
