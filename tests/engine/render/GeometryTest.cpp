#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

namespace engine::test {
namespace {

using RenderGeometryTest = RenderFixture;

TEST_F(RenderGeometryTest, LineIsAQuadStripOfItsWidthAndColours) {
  PixelCamera();
  auto* o = engine_->CreateObject("line");
  o->transform.localPosition = {100, 0, 0};
  auto* line = o->AddComponent<LineRenderer>();
  line->positions = {{200, 200, 0}, {600, 200, 0}, {600, 600, 0}};
  line->startWidth = line->endWidth = 20;
  line->startColor = Color::Red();
  line->endColor = Color::Blue();
  render_->RenderFrame();
  EXPECT_TRUE(Near(At(210, 200), Color::Red(), 20));
  EXPECT_TRUE(Near(At(400, 208), Color(0.75f, 0, 0.25f), 20));  // a quarter along
  EXPECT_TRUE(Near(At(600, 590), Color::Blue(), 20));
  EXPECT_TRUE(Near(At(400, 215), Color::Black()));  // beyond half the width
  EXPECT_TRUE(Near(At(700, 200), Color::Black()));  // the object's position does not move world points

  line->useWorldSpace = false;  // now the points are local to the object at x = 100
  render_->RenderFrame();
  EXPECT_TRUE(Near(At(700, 590), Color::Blue(), 20));
  EXPECT_TRUE(Near(At(600, 590), Color::Black()));
}

// A mesh of two triangles: a red-to-green coloured quad in local space, moved and scaled.
TEST_F(RenderGeometryTest, MeshVerticesColoursAndTransform) {
  PixelCamera();
  auto* o = engine_->CreateObject("mesh");
  o->transform.localPosition = {500, 500, 0};
  o->transform.localScale = {2, 2, 1};
  auto* mr = o->AddComponent<MeshRenderer>();
  mr->mesh = std::make_shared<Mesh>();
  mr->mesh->vertices = {{-50, -50, 0}, {50, -50, 0}, {50, 50, 0}, {-50, 50, 0}};
  mr->mesh->colors = {Color::Red(), Color::Red(), Color::Green(), Color::Green()};
  mr->mesh->triangles = {0, 1, 2, 0, 2, 3};
  render_->RenderFrame();
  EXPECT_TRUE(Near(At(500, 410), Color(0.9f, 0.1f, 0), 20));
  EXPECT_TRUE(Near(At(500, 590), Color(0.1f, 0.9f, 0), 20));
  EXPECT_TRUE(Near(At(500, 500), Color(0.5f, 0.5f, 0), 20));
  EXPECT_TRUE(Near(At(390, 500), Color::Black()));  // 100 units across, doubled
  EXPECT_TRUE(Near(At(410, 500), Color(0.5f, 0.5f, 0), 20));
  EXPECT_EQ(mr->bounds().size(), glm::vec3(200, 200, 0));

  mr->mesh->triangles = {0, 1, 7};  // a bad index: nothing drawn, nothing broken
  render_->RenderFrame();
  EXPECT_TRUE(Near(At(500, 500), Color::Black()));
}

// The screen shatter's path: capture the screen into a render texture, then show parts
// of it on meshes somewhere else.
TEST_F(RenderGeometryTest, RenderTextureFeedsAMeshTexture) {
  WriteSolidSvg("red", "#ff0000");
  WriteSolidSvg("green", "#00ff00");
  Camera* cam = PixelCamera(Color::Blue());
  cam->cullingMask = ~(1u << 31);
  auto* redSprite = Sprite("red", {480, 540}, {960, 1080});       // left half of the screen
  auto* greenSprite = Sprite("green", {1440, 540}, {960, 1080});  // right half
  auto picture = std::make_shared<RenderTexture>(1920, 1080);
  render_->CaptureScreen(*picture);
  EXPECT_TRUE(picture->hasContent());
  redSprite->gameObject().SetActive(false);
  greenSprite->gameObject().SetActive(false);

  // A shard: the captured picture's left half on a small quad (uv v up from the bottom).
  auto material = std::make_shared<Material>();
  material->mainTexture = picture;
  auto* o = engine_->CreateObject("shard");
  o->layer = 31;
  o->transform.localPosition = {300, 300, 0};
  auto* mr = o->AddComponent<MeshRenderer>();
  mr->material = material;
  mr->mesh = std::make_shared<Mesh>();
  mr->mesh->vertices = {{-100, -50, 0}, {100, -50, 0}, {100, 50, 0}, {-100, 50, 0}};
  mr->mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  mr->mesh->triangles = {0, 1, 2, 0, 2, 3};
  auto* shardsCam = engine_->CreateObject("Temporary Camera");
  shardsCam->transform.localPosition = {960, 540, -1};
  auto* top = shardsCam->AddComponent<Camera>();
  top->orthographicSize = 540;
  top->depth = 1;
  top->cullingMask = 1u << 31;
  top->clearFlags = CameraClearFlags::DepthOnly;
  render_->RenderFrame();
  EXPECT_TRUE(Near(At(250, 300), Color::Red()));
  EXPECT_TRUE(Near(At(350, 300), Color::Green()));
  EXPECT_TRUE(Near(At(300, 400), Color::Blue()));  // around the shard: the live, empty world

  // A camera that draws into a texture every frame works the same way.
  auto live = std::make_shared<RenderTexture>(192, 108);
  auto* feeder = engine_->CreateObject("feeder");
  feeder->transform.localPosition = {960, 540, -10};
  auto* feedCam = feeder->AddComponent<Camera>();
  feedCam->orthographicSize = 540;
  feedCam->backgroundColor = Color::Yellow();
  feedCam->cullingMask = 0;
  feedCam->targetTexture = live;
  material->mainTexture = live;
  render_->RenderFrame();
  EXPECT_TRUE(Near(At(300, 300), Color::Yellow()));
  EXPECT_TRUE(Near(At(300, 400), Color::Blue()));  // the feeder does not draw on the screen
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST(RenderSystemTest, WindowWithoutADisplayFailsWithAReason) {
  const char* old = std::getenv("SDL_VIDEODRIVER");
  std::string saved = old ? old : "";
  setenv("SDL_VIDEODRIVER", "dummy", 1);  // what SDL falls back to when there is no display
  RenderSystem rs;
  std::string error;
  EXPECT_FALSE(rs.Init({.backend = RenderOptions::Backend::Window}, &error));
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  EXPECT_FALSE(rs.initialized());
  if (old)
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace engine::test
