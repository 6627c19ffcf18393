/*
 * Breaks the screen at chosen points and checks that the pieces cover the picture, fly apart and
 * vanish on time, first through ShatterManager in a loaded world and then through GlassBreaker in
 * its own scene. A shatter request creates a spawner that builds only on its first frame, so a
 * step must run before the shards can be read. Polygons and shards share their index, which lets a
 * test compare a piece's geometry with the object made from it. A new shatter replaces the one
 * before, so pointers into the old one must not be followed after the next step.
 */
#include "game/effects/ShatterManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/effects/GlassBreaker.h"
#include "game/effects/ShatterSpawner.h"
#include "game/scenes/GameScreen.h"
#include "game/util/Manager.h"
#include "support/WorldFixture.h"

namespace zanshin {
namespace {

using engine::SceneObject;

struct ShatterTest : testing::WorldFixture {
  ShatterManager* manager = nullptr;

  void SetUp() override {
    // The world must be loaded first, because the manager is looked up in it.
    Load();
    manager = Manager<ShatterManager>();
    ASSERT_NE(manager, nullptr);
  }
  // A world point at the given fraction of the main camera's view.
  glm::vec3 AtView(float u, float v) const { return engine::Camera::main()->ViewportToWorldPoint({u, v, 0.0f}); }
  // Objects already marked for destruction are left out, so a replaced shatter does not count
  // beside the new one.
  int Named(const std::string& name) const {
    int n = 0;
    for (auto& o : engine.objects())
      if (o->name == name && !o->isDestroying()) n++;
    return n;
  }
  // EXPECT_NE does not stop the test, so the result may still be null and callers assert on it
  // before use.
  ShatterSpawner* ShatterNow(glm::vec3 at) {
    manager->Shatter(at);
    Step(1);  // the spawner builds on its first frame
    ShatterSpawner* s = manager->currentSpawner();
    EXPECT_NE(s, nullptr);
    return s;
  }
};

TEST_F(ShatterTest, BuildsOneShardPerPieceWithItsPartOfThePictureAColliderAndABody) {
  ShatterSpawner* s = ShatterNow(AtView(0.4f, 0.6f));
  ASSERT_NE(s, nullptr);
  ASSERT_GT(s->builtCount(), 100);
  EXPECT_EQ(s->builtCount(), static_cast<int>(s->polygons().size()));
  Step(1);  // a fixed step brings the bodies into the physics world
  double area = 0.0;
  for (size_t i = 0; i < s->shards().size(); ++i) {
    SceneObject* shard = s->shards()[i].get();
    ASSERT_NE(shard, nullptr);
    EXPECT_EQ(shard->name, "Shard #" + std::to_string(i));
    EXPECT_EQ(shard->layer, s->Layer);
    const Polygon& piece = s->polygons()[i];
    area += piece.Area();
    auto* mesh = shard->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(mesh && mesh->mesh);
    ASSERT_EQ(mesh->mesh->uv.size(), piece.points.size());
    for (size_t k = 0; k < piece.points.size(); ++k) {
      // Points are in picture units and the uv is their fraction of the size: at a Width of 1920,
      // x = 480 gives u = 0.25.
      EXPECT_NEAR(mesh->mesh->uv[k].x, piece.points[k].x / s->Width, 1e-5f);
      EXPECT_NEAR(mesh->mesh->uv[k].y, piece.points[k].y / s->Height, 1e-5f);
    }
    // A convex piece of n points is cut into n - 2 triangles of three indices each, so a
    // five-sided piece has 9.
    EXPECT_EQ(mesh->mesh->triangles.size(), 3 * (piece.points.size() - 2));
    EXPECT_NE(shard->GetComponent<engine::PolygonCollider2D>(), nullptr);
    auto* body = shard->GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isSimulated()) << shard->name;
  }
  // A missing piece lowers the sum and an overlap raises it. The tolerance is a ten-thousandth of
  // the picture's area, for rounding over the many pieces.
  EXPECT_NEAR(area, double(s->Width) * s->Height, 1e-4 * s->Width * s->Height);
  // The log must not mention a piece that was too thin or kept out of the physics world, since the
  // shards above are expected to be complete.
  for (auto& [text, t] : timedLog) {
    EXPECT_EQ(text.find("left out of the physics world"), std::string::npos) << text;
    EXPECT_EQ(text.find("sliver"), std::string::npos) << text;
  }
  EXPECT_EQ(Named("Temporary Camera"), 1);
  EXPECT_EQ(manager->liveShards(), s->builtCount());
}

TEST_F(ShatterTest, ShardsLeftOfTheImpactMoveLeftAndThoseRightMoveRight) {
  ShatterSpawner* s = ShatterNow(AtView(0.5f, 0.5f));
  ASSERT_NE(s, nullptr);
  // Gives the bodies time to enter the physics world and take up their velocity.
  Step(2);
  int left = 0, right = 0;
  for (size_t i = 0; i < s->shards().size(); ++i) {
    float dx = s->polygons()[i].center.x - s->ShatterOrigin.x;
    // Within 5% of the width from the impact, the sideways part of the motion is too small for its
    // sign to mean anything.
    if (std::fabs(dx) < 0.05f * s->Width) continue;  // nearly straight up or down
    float vx = s->shards()[i]->GetComponent<engine::Rigidbody2D>()->velocity().x;
    EXPECT_EQ(vx < 0.0f, dx < 0.0f) << "shard " << i << " dx " << dx << " vx " << vx;
    (dx < 0.0f ? left : right)++;
  }
  // Without a minimum on each side, the loop could pass by skipping nearly every shard.
  EXPECT_GT(left, 10);
  EXPECT_GT(right, 10);
}

// The shards live for 4 seconds of game time, so the real time is 4 / timeScale: 4 seconds at
// scale 1 and 16 at scale 0.25. Each case checks shortly before and shortly after that moment.
TEST_F(ShatterTest, EverythingGoesAfterMaxPlayTimeOfGameTime) {
  struct Case {
    float timeScale;
    double aliveAt, goneAt;  // real seconds
  } cases[] = {{1.0f, 3.9, 4.1}, {0.25f, 15.8, 16.2}};
  for (const auto& c : cases) {
    // The previous case leaves its own scale behind, and the building frame should run at normal
    // speed in both.
    engine::Time::SetTimeScale(1.0f);
    ShatterSpawner* s = ShatterNow(AtView(0.3f, 0.3f));
    ASSERT_NE(s, nullptr);
    engine::Time::SetTimeScale(c.timeScale);
    // One frame less, because ShatterNow has already run one since the request.
    StepSeconds(c.aliveAt - 1.0 / 60.0);
    EXPECT_GT(manager->liveShards(), 0) << c.timeScale;
    EXPECT_EQ(Named("Temporary Camera"), 1) << c.timeScale;
    StepSeconds(c.goneAt - c.aliveAt);
    EXPECT_EQ(manager->liveShards(), 0) << c.timeScale;
    Step(1);  // removal happens at the end of the frame
    EXPECT_EQ(Named("Shatter Container"), 0) << c.timeScale;
    EXPECT_EQ(Named("Temporary Camera"), 0) << c.timeScale;
    // Counts by the name's prefix, as each shard has its own number. Unlike Named, it also counts
    // objects still being destroyed, so the shards must really have left the engine.
    int shards = 0;
    for (auto& o : engine.objects())
      if (o->name.rfind("Shard #", 0) == 0) shards++;
    EXPECT_EQ(shards, 0) << c.timeScale;
  }
}

TEST_F(ShatterTest, ASecondShatterReplacesTheFirstAtOnce) {
  ShatterSpawner* first = ShatterNow(AtView(0.2f, 0.5f));
  ASSERT_NE(first, nullptr);
  SceneObject* firstContainer = first->container();
  // A reference that turns empty when its shard is destroyed, so it can be asked after the step.
  auto oldShard = first->shards().front();
  Step(10);
  // Called directly instead of through ShatterNow, to look at the old container before any frame
  // runs.
  manager->Shatter(AtView(0.8f, 0.5f));
  // Before the frame ends, nothing of the first shatter is drawn any more.
  EXPECT_FALSE(firstContainer->activeInHierarchy());
  Step(1);
  EXPECT_FALSE(oldShard.get());
  EXPECT_EQ(Named("Shatter Container"), 1);
  EXPECT_EQ(Named("Temporary Camera"), 1);
  ShatterSpawner* second = manager->currentSpawner();
  ASSERT_NE(second, nullptr);
  // Compares the addresses only; the first spawner is gone by now and must not be read.
  EXPECT_NE(second, first);
  EXPECT_EQ(manager->liveShards(), second->builtCount());
  EXPECT_EQ(manager->numShatters, 2);
}

TEST_F(ShatterTest, AKillAtTheScreensEdgeStillCoversTheWholeScreen) {
  // Two edges, a corner and a point 5% of the width outside the view. Even with the impact
  // outside, the pieces have to stay within the picture and fill it.
  const glm::vec2 views[] = {{0.0f, 0.5f}, {1.0f, 0.0f}, {0.5f, 1.0f}, {-0.05f, 0.3f}};
  for (auto v : views) {
    ShatterSpawner* s = ShatterNow(AtView(v.x, v.y));
    ASSERT_NE(s, nullptr);
    double area = 0.0;
    for (const auto& p : s->polygons()) {
      area += p.Area();
      for (auto q : p.points) {
        // The hundredth of a unit allows for rounding where pieces are cut at the border.
        EXPECT_GE(q.x, -0.01f);
        EXPECT_LE(q.x, s->Width + 0.01f);
        EXPECT_GE(q.y, -0.01f);
        EXPECT_LE(q.y, s->Height + 0.01f);
      }
    }
    EXPECT_NEAR(area, double(s->Width) * s->Height, 1e-4 * s->Width * s->Height) << v.x << "," << v.y;
  }
}

TEST_F(ShatterTest, ShardsTouchNothingAndOnlyTheirCameraDrawsThem) {
  ShatterSpawner* s = ShatterNow(AtView(0.5f, 0.5f));
  ASSERT_NE(s, nullptr);
  // Goes through every layer, the shards' own included, so shards do not collide with each other
  // either.
  for (int layer = 0; layer < engine::Physics2D::kLayerCount; ++layer)
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(s->Layer, layer)) << layer;
  EXPECT_FALSE(engine::Camera::main()->SeesLayer(s->Layer));
  auto* cam = s->temporaryCamera()->GetComponent<engine::Camera>();
  // The mask has one bit per layer, so a single shifted bit means this camera draws that layer and
  // nothing else.
  EXPECT_EQ(cam->cullingMask, 1u << s->Layer);
  EXPECT_EQ(cam->clearFlags, engine::CameraClearFlags::DepthOnly);
  EXPECT_GT(cam->depth, engine::Camera::main()->depth);
  // It frames the shatter exactly: the view is PhysicsScale wide over the container.
  glm::vec2 lo = cam->viewMin(), hi = cam->viewMax();
  glm::vec3 base = s->container()->transform.position();
  EXPECT_NEAR(lo.x, base.x, 1e-2f);
  EXPECT_NEAR(hi.x - lo.x, s->PhysicsScale, 1e-2f);
  EXPECT_NEAR(lo.y, base.y, 1e-2f);
}

TEST_F(ShatterTest, ColourGradingSwitchesAndTheStateDumpTellsTheStory) {
  manager->SetColorGrading(true);
  EXPECT_TRUE(manager->colorEffect->enabled);
  glm::vec3 at = AtView(0.25f, 0.75f);
  // The spawner itself is not needed, but the step inside is: the shard counts and the built event
  // exist only after it.
  ShatterNow(at);
  manager->SetColorGrading(false);
  EXPECT_FALSE(manager->colorEffect->enabled);
  nlohmann::json state;
  engine.WriteState(state);
  const auto& m = state["ShatterManager"];
  EXPECT_EQ(m["numShatters"], 1);
  EXPECT_NEAR(m["lastShatterPosition"][0].get<float>(), at.x, 1e-4f);
  EXPECT_NEAR(m["lastShatterPosition"][1].get<float>(), at.y, 1e-4f);
  EXPECT_EQ(m["isColorGradingOn"], false);
  EXPECT_GT(m["liveShards"].get<int>(), 40);
  EXPECT_EQ(m["liveShards"], m["shardsBuilt"]);
  // The impact is kept in two forms: the position above in world units, and this origin in picture
  // units, where a quarter of 1920 is 480.
  EXPECT_NEAR(m["lastOrigin"][0].get<float>(), 0.25f * 1920.0f, 0.5f);
  ASSERT_EQ(Events("shatter").size(), 1u);
  ASSERT_EQ(Events("shatterBuilt").size(), 1u);
  EXPECT_FALSE(Events("sound", "name", "shatter").empty());
}

// The stand-alone glass: each press breaks the picture on show where it lands, with a
// break sound, replaces the last break and shows the next picture, round and round.
struct GlassBreakerTest : testing::GameFixture {
  engine::InputSystem input;
  engine::PhysicsSystem physics;
  // Input is reset before the systems join and again after they leave, so no touch carries over
  // from or into another test.
  GlassBreakerTest() {
    engine::Audio::Init(engine::Audio::Mode::Simulated);
    engine::Input::Reset();
    engine.AddSystem(&input);
    engine.AddSystem(&physics);
  }
  ~GlassBreakerTest() override {
    // The systems are members of this fixture and are destroyed after this body, so the engine has
    // to let go of them here.
    engine.RemoveSystem(&physics);
    engine.RemoveSystem(&input);
    engine::Input::Reset();
    engine::Audio::Shutdown();
  }
  // The touch begins and ends in separate frames, so each call is a complete press and the next
  // one starts afresh. The shatter it causes has had its frame to build by the time this returns.
  void Press(glm::vec2 at) {
    engine::Input::QueueTouch(0, engine::TouchPhase::Began, at);
    Step(1);
    engine::Input::QueueTouch(0, engine::TouchPhase::Ended, at);
    Step(1);
  }
};

TEST_F(GlassBreakerTest, EachPressBreaksThePictureOnShowAndShowsTheNext) {
  RegisterGameScreen(engine);
  ASSERT_TRUE(engine.LoadSceneNow("GlassBreaker"));
  Step(1);
  auto* breaker = engine.FindObjectsOfType<GlassBreaker>().front();
  ASSERT_EQ(breaker->Textures.size(), 3u);
  EXPECT_EQ(breaker->currentTexture(), breaker->Textures[0]);
  engine::Ref<SceneObject> previous;
  // Four presses on three pictures, so the round closes: after the third (i = 2) the index (2 + 1)
  // % 3 is back at 0.
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Copied before the press, because the press moves the breaker on to the next picture.
    const std::string shown = breaker->currentTexture();
    const glm::vec2 at{300.0f + 200.0f * static_cast<float>(i), 400.0f};
    Press(at);
    SceneObject* made = breaker->lastShatter();
    ASSERT_NE(made, nullptr);
    // Empty in the first round because nothing was broken yet, and later because the reference
    // clears once its object is destroyed.
    EXPECT_FALSE(previous) << "one break at a time: the last one is gone";
    auto* spawner = made->GetComponent<ShatterSpawner>();
    EXPECT_EQ(spawner->ScreenMaterial->sprite, shown);
    // The break starts at the very point of the touch, with the x of 300, 500, 700 and 900 telling
    // the presses apart.
    EXPECT_EQ(spawner->ShatterOrigin, at);
    EXPECT_GT(spawner->shardCount(), 0);
    EXPECT_EQ(breaker->currentTexture(), breaker->Textures[(i + 1) % 3]);
    EXPECT_EQ(Events("sound", "name", "shatter").size(), i + 1);
    previous = made->ref();
  }
}

}  // namespace
}  // namespace zanshin
