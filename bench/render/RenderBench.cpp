// Frames of 2,000 sprites drawn off-screen (the OpenGL renderer through llvmpipe unless
// $SDL_VIDEODRIVER says otherwise), with and without rotation, plus particles.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace {
using namespace engine;

struct Scene {
  Scene() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    dir = std::filesystem::temp_directory_path() / ("zanshin-bench-render-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "dot.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                                      "<circle cx=\"8\" cy=\"8\" r=\"7\" fill=\"#c03030\" stroke=\"#201010\"/></svg>";
    std::string error;
    if (!render.Init({.backend = RenderOptions::Backend::Offscreen}, &error)) std::abort();
    render.SetAssetRoot(dir.string());
    engine.AddSystem(&render);
    auto* cam = engine.CreateObject("Main Camera")->AddComponent<Camera>();
    cam->gameObject().tag = "MainCamera";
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

}  // namespace
