// Frames of 2,000 sprites drawn off-screen (the OpenGL renderer through llvmpipe unless
// $SDL_VIDEODRIVER says otherwise), with and without rotation, plus particles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace {
using namespace engine;

struct Scene {
  // A frame of the logical size, or (frameW > 0) one following a window of frameW x frameH.
  explicit Scene(int frameW = 0, int frameH = 0) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    dir = std::filesystem::temp_directory_path() / ("zanshin-bench-render-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "dot.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                                      "<circle cx=\"8\" cy=\"8\" r=\"7\" fill=\"#c03030\" stroke=\"#201010\"/></svg>";
    std::string error;
    RenderOptions options{.backend = RenderOptions::Backend::Offscreen};
    if (frameW > 0) {
      options.windowWidth = frameW;
      options.windowHeight = frameH;
      options.frameAtWindowPixels = true;
    }
    if (!render.Init(options, &error)) std::abort();
    render.SetAssetRoot(dir.string());
    engine.AddSystem(&render);
    auto* cam = engine.CreateObject("Main Camera")->AddComponent<Camera>();
    cam->gameObject().SetTag("MainCamera");
  }
  ~Scene() { std::filesystem::remove_all(dir); }
  void Sprites(int n, bool rotated) {
    Random::Seed(1);
    for (int i = 0; i < n; ++i) {
      auto* o = engine.CreateObject("s");
      o->transform.localPosition = {Random::Range(-140.0f, 140.0f), Random::Range(-78.0f, 78.0f), 0};
      if (rotated) o->transform.localRotation = Random::Range(0.0f, 360.0f);
      auto* s = o->AddComponent<SpriteRenderer>();
      s->sprite = "dot";
      s->size = {6, 6};
      s->sortingOrder = i % 7;
    }
  }
  void Frame() {
    render.RenderFrame();
    // Waits for the GPU work of the frame, as presenting would.
    benchmark::DoNotOptimize(render.ReadPixel(0, 0));
  }
  std::filesystem::path dir;
  Engine engine;
  RenderSystem render;
};

// The fixed cost of a frame: clear, compose, read back.
void BM_EmptyFrame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.Frame();
  state.SetLabel(scene.render.rendererName());
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

void BM_Sprites2000(benchmark::State& state) {
  Scene scene;
  scene.Sprites(2000, state.range(0) != 0);
  for (auto _ : state) scene.Frame();
  state.SetLabel(scene.render.rendererName() + (state.range(0) ? ", rotated" : ", upright"));
}
BENCHMARK(BM_Sprites2000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Sprites2000WithPostEffects(benchmark::State& state) {
  Scene scene;
  scene.Sprites(2000, true);
  scene.render.postEffects().vignette.intensity = 0.5f;
  scene.render.postEffects().depthOfField.enabled = true;
  scene.render.postEffects().colorGrading.enabled = true;
  for (auto _ : state) scene.Frame();
  state.SetLabel(scene.render.rendererName());
}
BENCHMARK(BM_Sprites2000WithPostEffects)->Unit(benchmark::kMillisecond);

// The world drawn at a lower resolution and stretched onto the frame (the game screen's
// setting) against straight into the frame; Arg is the scale in percent.
void BM_Sprites2000AtResolutionScale(benchmark::State& state) {
  Scene scene;
  scene.Sprites(2000, true);
  scene.render.SetResolutionScale(static_cast<float>(state.range(0)) / 100.0f);
  for (auto _ : state) scene.Frame();
  state.SetLabel(scene.render.rendererName());
}
BENCHMARK(BM_Sprites2000AtResolutionScale)->Arg(100)->Arg(99)->Arg(66)->Unit(benchmark::kMillisecond);

// The game screen's kind of frame: a sky and four screen-wide layers of scenery at the
// world's 0.65625 scale, drawn into a frame of the logical size (Arg 0) or of a 1280x720
// window's (Arg 1), without and with the pause's depth of field and a vignette. The
// work is the GL driver's, on its own threads: real time and the process's CPU.
void BM_SceneryFrame(benchmark::State& state) {
  const bool window = state.range(0) != 0, effects = state.range(1) != 0;
  Scene scene(window ? 1280 : 0, window ? 720 : 0);
  std::ofstream(scene.dir / "layer.svg")
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"256\">"
         "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
         "<stop offset=\"0\" stop-color=\"#3c2460\" stop-opacity=\"0.6\"/><stop offset=\"1\" "
         "stop-color=\"#ffae62\"/></linearGradient></defs><rect width=\"512\" height=\"256\" fill=\"url(#g)\"/></svg>";
  for (int i = 0; i < 5; ++i) {
    auto* o = scene.engine.CreateObject("layer");
    o->transform.localPosition = {0.0f, -10.0f * static_cast<float>(i), 0.0f};
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = "layer";
    r->size = {300.0f, 170.0f - 20.0f * static_cast<float>(i)};
    r->sortingOrder = i;
  }
  scene.render.SetResolutionScale(0.65625f);
  scene.render.postEffects().depthOfField.enabled = effects;
  scene.render.postEffects().vignette.intensity = effects ? 0.5f : 0.0f;
  scene.Frame();  // the pictures are read
  for (auto _ : state) scene.Frame();
  state.SetLabel(std::to_string(scene.render.frameWidth()) + "x" + std::to_string(scene.render.frameHeight()) +
                 (effects ? ", depth of field and vignette" : ""));
}
BENCHMARK(BM_SceneryFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void BM_Particles(benchmark::State& state) {
  Scene scene;
  auto* ps = scene.engine.CreateObject("Dust")->AddComponent<ParticleSystem>();
  ps->maxParticles = 5000;
  ps->rateOverTime = 0;
  ps->startLifetime = 1000;
  ps->Emit(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ps->Simulate(1.0f / 60.0f);
    scene.Frame();
  }
}
BENCHMARK(BM_Particles)->Arg(1000)->Unit(benchmark::kMillisecond);

// A screen's first frame: `n` new scenery-like pictures (a gradient sky, hills, soft
// discs), each about 700 px on the frame, read from their SVGs. Real time, as the
// pictures are read side by side on worker threads; the CPU column is the main thread's.
// A scenery-like picture (a gradient sky, soft discs, hills), the i-th of a set.
std::string SceneryPicture(int i) {
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"256\">"
      "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
      "<stop offset=\"0\" stop-color=\"#3c2460\"/><stop offset=\"1\" stop-color=\"#ffae62\"/>"
      "</linearGradient></defs><rect width=\"512\" height=\"256\" fill=\"url(#g)\"/>";
  for (int k = 0; k < 40; ++k)
    svg += "<circle cx=\"" + std::to_string((k * 53 + i * 17) % 512) + "\" cy=\"" + std::to_string((k * 29) % 256) +
           "\" r=\"" + std::to_string(10 + k % 30) + "\" fill=\"#201030\" opacity=\"0.4\"/>";
  return svg + "<path d=\"M0 200 Q128 120 256 190 T512 170 V256 H0 Z\" fill=\"#2f1c3a\"/></svg>";
}

void BM_FirstFrameOfNewPictures(benchmark::State& state) {
  Scene scene;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    std::ofstream(scene.dir / ("picture" + std::to_string(i) + ".svg")) << SceneryPicture(i);
    auto* o = scene.engine.CreateObject("p");
    o->transform.localPosition = {-120.0f + 240.0f * static_cast<float>(i) / static_cast<float>(std::max(1, n - 1)),
                                  0.0f, 0.0f};
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = "picture" + std::to_string(i);
    r->size = {100, 50};
  }
  for (auto _ : state) {
    state.PauseTiming();
    scene.render.SetAssetRoot(scene.dir.string());  // every picture is new again
    state.ResumeTiming();
    scene.Frame();
  }
  state.SetLabel(std::to_string(n) + " pictures");
}
BENCHMARK(BM_FirstFrameOfNewPictures)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Start-up to the end of the first frame of a screen of 8 new pictures drawn by an
// overlay (as the UI draws them), 480 x 240 px each: the renderer started, then the
// frame rasterising its pictures as it meets them (0); or the display opened, the
// pictures started on worker threads while the renderer starts, then the frame (1).
void BM_StartUpToFirstFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const bool overlapped = state.range(0) != 0;
  const auto dir = std::filesystem::temp_directory_path() / ("zanshin-bench-start-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  constexpr int kPictures = 8;
  for (int i = 0; i < kPictures; ++i) std::ofstream(dir / ("ui" + std::to_string(i) + ".svg")) << SceneryPicture(i);
  auto screen = [](Painter& p) {
    for (int i = 0; i < kPictures; ++i)
      p.DrawSprite("ui" + std::to_string(i),
                   {static_cast<float>(i % 4) * 480.0f, static_cast<float>(i / 4) * 300.0f, 480.0f, 240.0f},
                   Color::White());
  };
  for (auto _ : state) {
    RenderSystem render;
    render.SetAssetRoot(dir.string());
    std::string error;
    if (overlapped) {
      render.AddOverlay(0, screen, screen);
      if (!render.OpenDisplay({.backend = RenderOptions::Backend::Offscreen}, &error)) std::abort();
      render.PrefetchFrame();
      if (!render.StartRenderer(&error)) std::abort();
    } else {
      render.AddOverlay(0, screen);
      if (!render.Init({.backend = RenderOptions::Backend::Offscreen}, &error)) std::abort();
    }
    render.RenderFrame();
    benchmark::DoNotOptimize(render.ReadPixel(0, 0));
  }
  std::filesystem::remove_all(dir);
  state.SetLabel(overlapped ? "pictures read while the renderer starts" : "renderer first, then the pictures");
}
BENCHMARK(BM_StartUpToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A soft picture (a glow) drawn 1,900 px wide, rasterised whole or at a quarter
// (data-raster-scale).
void BM_SoftPictureFirstDraw(benchmark::State& state) {
  Scene scene;
  const bool soft = state.range(0) != 0;
  std::ofstream(scene.dir / "glow.svg") << std::string(
                                               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" "
                                               "height=\"256\"") +
                                               (soft ? " data-raster-scale=\"0.25\"" : "") +
                                               "><circle cx=\"128\" cy=\"128\" r=\"124\" fill=\"#ffb060\" "
                                               "opacity=\"0.1\"/><circle cx=\"128\" cy=\"128\" r=\"86\" "
                                               "fill=\"#ffb060\" opacity=\"0.2\"/></svg>";
  auto* r = scene.engine.CreateObject("glow")->AddComponent<SpriteRenderer>();
  r->sprite = "glow";
  r->size = {140, 140};
  for (auto _ : state) {
    state.PauseTiming();
    scene.render.SetAssetRoot(scene.dir.string());
    state.ResumeTiming();
    scene.Frame();
  }
  state.SetLabel(soft ? "at a quarter" : "whole");
}
BENCHMARK(BM_SoftPictureFirstDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
