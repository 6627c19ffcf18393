/*
 * Checks how a camera converts between screen pixels, viewport fractions and world points, which
 * camera counts as the main one, and which layers a culling mask admits. Each test builds its own
 * Engine and makes its cameras as components of that engine's objects. The conversion test sends a
 * table of cases through one engine, destroying each camera and running a frame before the next.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

struct CameraCase {
  const char* name;
  glm::vec2 cameraPos;
  float orthoSize;
  glm::vec2 shake;
  // z is the depth in front of the camera: from a camera at z -10, a depth of 10 lands on world z
  // 0.
  glm::vec3 screen;  // logical pixels, origin bottom-left
  glm::vec3 world;   // where that pixel lands, worked out by hand
};

// 1920x1080 logical screen: half-width = orthoSize * 16 / 9.
const CameraCase kCases[] = {
    {"centre", {0, 0}, 80, {0, 0}, {960, 540, 0}, {0, 0, -10}},
    {"bottom-left", {0, 0}, 80, {0, 0}, {0, 0, 0}, {-142.22222f, -80, -10}},
    {"top-right, moved", {10, 5}, 80, {0, 0}, {1920, 1080, 0}, {152.22222f, 85, -10}},
    {"shaken", {10, 5}, 80, {2, -3}, {960, 540, 0}, {12, 2, -10}},
    {"zoomed in", {-4, 7}, 11.25f, {0, 0}, {1440, 270, 10}, {-4 + 10, 7 - 5.625f, 0}},
};

TEST(RenderCameraTest, ScreenAndViewportPointsRoundTrip) {
  Engine engine;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto* o = engine.CreateObject("cam");
    o->transform.localPosition = {c.cameraPos, -10.0f};
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = c.orthoSize;
    // Shake shifts the view like a move of the camera: (10, 5) shaken by (2, -3) centres on (12,
    // 2).
    cam->shakeOffset = c.shake;

    // In "zoomed in" the half-width is 11.25 × 16 / 9 = 20. Pixel 1440 is halfway from the centre
    // to the right edge, so x gains 10.
    glm::vec3 w = cam->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-3f);
    EXPECT_NEAR(w.y, c.world.y, 1e-3f);
    EXPECT_NEAR(w.z, c.world.z, 1e-3f);
    glm::vec3 back = cam->WorldToScreenPoint(w);
    EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-2f);

    glm::vec3 vp = cam->WorldToViewportPoint(c.world);
    EXPECT_NEAR(vp.x, c.screen.x / 1920.0f, 1e-4f);
    EXPECT_NEAR(vp.y, c.screen.y / 1080.0f, 1e-4f);
    glm::vec3 w2 = cam->ViewportToWorldPoint(vp);
    EXPECT_NEAR(w2.x, c.world.x, 1e-3f);
    EXPECT_NEAR(w2.y, c.world.y, 1e-3f);
    engine.Destroy(o);
    engine.Frame(1.0f / 60);
  }
}

TEST(RenderCameraTest, MainIsTheTaggedCameraElseTheFirst) {
  Engine engine;
  EXPECT_EQ(Camera::main(), nullptr);
  auto* first = engine.CreateObject("first")->AddComponent<Camera>();
  auto* tagged = engine.CreateObject("tagged");
  auto* second = tagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), first);
  tagged->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), second);
  // The tag counts only while its object is active, so the choice falls back to the first camera.
  tagged->SetActive(false);
  EXPECT_EQ(Camera::main(), first);
}

TEST(RenderCameraTest, CullingMaskSelectsLayers) {
  Engine engine;
  auto* cam = engine.CreateObject("cam")->AddComponent<Camera>();
  cam->cullingMask = (1u << 31) | (1u << 3);
  EXPECT_TRUE(cam->SeesLayer(31));
  EXPECT_TRUE(cam->SeesLayer(3));
  EXPECT_FALSE(cam->SeesLayer(0));
  // Layers 32 and -1 have no bit in a 32-bit mask, and shifting by such counts is undefined, so
  // they must simply answer no.
  EXPECT_FALSE(cam->SeesLayer(32));
  EXPECT_FALSE(cam->SeesLayer(-1));
}

}  // namespace
}  // namespace engine
