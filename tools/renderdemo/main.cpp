// renderdemo: draws a fixed engine scene and writes one frame as PNG.
//   renderdemo --out demo.png             off-screen
//   xvfb-run -a renderdemo --windowed --out demo-window.png
// Both give the same picture.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Creates every object before the first frame runs. The capture texture is still unfilled at this
// point: the shards' material only holds on to it, and main has the picture put into it later.
void BuildScene(Engine& e, std::shared_ptr<RenderTexture> capture) {
  Engine::BuildScope scope(e);
  auto* camObj = e.CreateObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform.localPosition = {0, 0, -10};
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = 80;
  cam->backgroundColor = Color::FromRGBA8(34, 28, 58);
  // Sees every layer but 31, so the shards are left to the second camera and are not drawn twice.
  cam->cullingMask = ~(1u << 31);

  // A tiled floor, scrolled half a tile.
  auto* floor = e.CreateObject("Floor");
  floor->transform.localPosition = {0, -65, 0};
  auto* fs = floor->AddComponent<SpriteRenderer>();
  fs->sprite = "checker";
  fs->size = {290, 30};
  // The floor is 290 by 30, so 29/3 repeats across make each tile 30 wide and keep the checks
  // square.
  fs->tiling = {29.0f / 3.0f, 1};
  fs->uvOffset = {0.5f, 0};
  fs->sortingOrder = -1;

  // SVG sprites: upright, turned and mirrored.
  const float xs[] = {-100, -60, -20};
  const float turns[] = {0, 20, 0};
  for (int i = 0; i < 3; ++i) {
    auto* o = e.CreateObject("Lantern");
    o->transform.localPosition = {xs[i], 10, 0};
    o->transform.localRotation = turns[i];
    // The negative x scale mirrors the third lantern, and the 1.5 enlarges it from 30 x 45 to 45 x
    // 67.5.
    if (i == 2) o->transform.localScale = {-1.5f, 1.5f, 1};
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = "lantern";
    s->size = {30, 45};
    if (i == 1) s->color = Color(1, 1, 1, 0.6f);
  }

  // A line with a colour and width ramp.
  auto* lineObj = e.CreateObject("Line");
  auto* line = lineObj->AddComponent<LineRenderer>();
  line->positions = {{-130, -40, 0}, {-90, -20, 0}, {-50, -45, 0}, {-10, -25, 0}, {30, -50, 0}};
  line->startWidth = 1;
  line->endWidth = 6;
  line->startColor = Color::FromRGBA8(255, 240, 200);
  line->endColor = Color::FromRGBA8(220, 40, 40);
  line->sortingOrder = 2;

  // Shards: triangles textured from a captured picture of the scene, on their own layer
  // seen by a second camera drawn over the first.
  auto material = std::make_shared<Material>();
  // All four shards share this one material, and through it the one captured picture.
  material->mainTexture = capture;
  auto* container = e.CreateObject("Shatter Container");
  container->transform.localPosition = {90, 20, 0};
  // Four corners of an 80-unit square and its centre. Each triangle below takes one side plus the
  // centre, so together they cover the square without overlap.
  const glm::vec2 pts[] = {{-40, -40}, {40, -40}, {40, 40}, {-40, 40}, {0, 0}};
  const int tris[4][3] = {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}};
  for (int i = 0; i < 4; ++i) {
    auto* shard = e.CreateObject("Shard #" + std::to_string(i), container);
    // The centroid becomes the shard's origin. For the first triangle it is (0, -26.7), and the
    // 1.15 below moves it to (0, -30.7), which opens the gaps between the pieces.
    glm::vec2 centre = (pts[tris[i][0]] + pts[tris[i][1]] + pts[tris[i][2]]) / 3.0f;
    shard->layer = 31;
    shard->transform.localPosition = {centre * 1.15f, 0};  // pushed apart a little
    // Gives turns of -9, -3, 3 and 9, so the pieces fan out evenly to both sides.
    shard->transform.localRotation = (i - 1.5f) * 6.0f;
    auto* mr = shard->AddComponent<MeshRenderer>();
    mr->material = material;
    mr->mesh = std::make_shared<Mesh>();
    for (int k = 0; k < 3; ++k) {
      glm::vec2 p = pts[tris[i][k]];
      // Vertices are stored relative to the centroid, so each shard turns about its own middle.
      mr->mesh->vertices.push_back({p - centre, 0});
      // Maps -40..40 to 0..1 and then into a window of the captured picture: (-40, -40) reads
      // (0.1, 0.3) and (40, 40) reads (0.5, 0.9). It uses the point before the shard is moved, so
      // the picture continues from one shard to the next.
      mr->mesh->uv.push_back((p + glm::vec2(40)) / 80.0f * glm::vec2(0.4f, 0.6f) + glm::vec2(0.1f, 0.3f));
      mr->mesh->triangles.push_back(k);
    }
  }
  auto* shardCamObj = e.CreateObject("Temporary Camera");
  shardCamObj->transform.localPosition = {0, 0, -1};
  auto* shardCam = shardCamObj->AddComponent<Camera>();
  // Same size and same x and y as the main camera, so the shards land where their world positions
  // say they should.
  shardCam->orthographicSize = 80;
  shardCam->depth = 1;
  shardCam->cullingMask = 1u << 31;
  // Clearing depth alone keeps the first camera's colours, over which this one draws; a full clear
  // would wipe out the rest of the scene.
  shardCam->clearFlags = CameraClearFlags::DepthOnly;

  // A blood-red burst with gravity, fading out.
  auto* burstObj = e.CreateObject("BloodExplosion");
  burstObj->transform.localPosition = {20, 40, 0};
  auto* ps = burstObj->AddComponent<ParticleSystem>();
  ps->duration = 1;
  ps->loop = false;
  ps->rateOverTime = 0;
  // With a rate of 0 and no looping, these 60 at time 0 are the only particles. At the default 30
  // frames the picture shows 0.5 s, before the shortest lifetime of 0.8 s is over.
  ps->bursts = {{0.0f, 60}};
  ps->shape = ParticleShape::Circle;
  ps->radius = 2;
  ps->startSpeed = {15, 45};
  ps->startSize = {2, 5};
  ps->startLifetime = {0.8f, 1.4f};
  ps->startColor = {Color::FromRGBA8(200, 20, 30), Color::FromRGBA8(120, 0, 10)};
  ps->gravityModifier = 6;
  ps->colorOverLifetime = true;
  ps->colorEnd = Color::White().WithAlpha(0.2f);
  ps->sortingOrder = 5;

  // Speed streaks, stretched along their motion.
  auto* streakObj = e.CreateObject("SprintEffect_Screen");
  streakObj->transform.localPosition = {150, 60, 0};
  auto* streaks = streakObj->AddComponent<ParticleSystem>();
  streaks->shape = ParticleShape::Edge;
  streaks->shapeRotation = 90;  // the edge stands upright and emits towards -x
  streaks->radius = 20;
  // 40 a second living 0.5 s each settles at about 20 streaks, each travelling 60 to 80 units.
  streaks->rateOverTime = 40;
  streaks->startSpeed = {120, 160};
  streaks->startSize = 0.8f;
  streaks->startLifetime = 0.5f;
  streaks->velocityStretch = 0.06f;
  streaks->startColor = Color(1, 1, 1, 0.7f);
  streaks->sortingOrder = 6;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Draws the engine's render demo scene and writes it as PNG"};
  std::string out = "renderdemo.png";
  std::string assets = RENDERDEMO_ASSETS;
  bool windowed = false;
  int frames = 30;
  app.add_option("--out", out, "PNG to write");
  app.add_option("--assets", assets, "folder of the demo's SVGs");
  app.add_flag("--windowed", windowed, "draw in a window (needs a display)");
  // The lower limit of 12 keeps the final picture after the capture at frame 10, so the shards
  // have something to show.
  app.add_option("--frames", frames, "frames to run before the picture")->check(CLI::Range(12, 100000));
  CLI11_PARSE(app, argc, argv);

  // Seeded before anything is built or run; with the fixed time step in the loop, this makes the
  // particles the same on every run.
  Random::Seed(7);
  Engine engine;
  RenderSystem render;
  RenderOptions options;
  options.backend = windowed ? RenderOptions::Backend::Window : RenderOptions::Backend::Offscreen;
  options.vsync = false;
  // A window of the logical size, so its frame holds the same pixels as off-screen.
  options.windowWidth = options.logicalWidth;
  options.windowHeight = options.logicalHeight;
  std::string error;
  if (!render.Init(options, &error)) {
    std::fprintf(stderr, "renderdemo: %s\n", error.c_str());
    return 1;
  }
  render.SetAssetRoot(assets);
  engine.AddSystem(&render);
  auto capture = std::make_shared<RenderTexture>(1920, 1080);
  BuildScene(engine, capture);
  render.postEffects().vignette.intensity = 0.45f;
  render.AddOverlay(0, [](Painter& p) {
    p.FillRect({40, 40, 760, 120}, Color(0, 0, 0, 0.45f));
    p.DrawText("Zanshin render demo", "", 56, {60, 40, 740, 120}, TextAlign::MiddleLeft, Color::White());
    p.DrawSprite("lantern", {1780, 40, 80, 120}, Color::White(), 0.5f);
  });
  // Requested before the loop and with the loop's own frame count, so the picture belongs to the
  // last frame.
  render.RequestScreenshot(out, frames);
  bool quit = false;
  for (int f = 1; f <= frames && !quit; ++f) {
    // Once set, quit stays set while the remaining events are drained. Closing the window ends the
    // loop early, before the requested frame is reached.
    render.PollEvents([&](const SDL_Event& e) { quit = quit || e.type == SDL_QUIT; });
    // Runs before the tenth Frame call, when nine frames have already been drawn.
    if (f == 10) render.CaptureScreen(*capture);  // the picture the shards show
    // The step is fixed and not measured, so 30 frames are always 0.5 s of scene time, however
    // slow the machine.
    engine.Frame(1.0f / 60.0f);
  }
  std::printf("renderdemo: %s (%s / %s)\n", out.c_str(), render.videoDriver().c_str(), render.rendererName().c_str());
  return 0;
}
