#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/render/LineRenderer.h"
#include "game/player/SprintTrail.h"
#include "support/GameFixture.h"

namespace zanshin {
namespace {

// A trail on a bare object that the test moves by hand, stepped at 10 frames a second:
// still points (no drift) that live 5 s, so each test sees only what it sets.
struct SprintTrailTest : testing::GameFixture {
  static constexpr float kDt = 0.1f;
  engine::SceneObject* head = nullptr;
  SprintTrail* trail = nullptr;
  SprintTrailTest() {
    head = engine.CreateObject("Trail");
    head->transform.SetPosition({1.0f, 2.0f, 0.0f});
    trail = head->AddComponent<SprintTrail>();
    trail->lifetime = 5.0f;
    trail->minimumVertexDistance = 0.1f;
    trail->velocity = glm::vec3(0.0f);
  }
  void MoveTo(float x, float y) { head->transform.SetPosition({x, y, 0.0f}); }
};

TEST_F(SprintTrailTest, StartsAtItsObjectAndDrawsItsPointsInWorldSpace) {
  ASSERT_EQ(trail->points.size(), 1u);
  EXPECT_EQ(trail->points[0], glm::vec3(1.0f, 2.0f, 0.0f));
  auto* line = trail->line.get();
  ASSERT_NE(line, nullptr) << "the trail draws with a line of its own object";
  EXPECT_TRUE(line->useWorldSpace);
  Step(1, kDt);
  MoveTo(3.0f, 2.0f);
  Step(1, kDt);
  EXPECT_EQ(line->positions, trail->points) << "the line shows every point, head first";
}

TEST_F(SprintTrailTest, PointsDriftByTheVelocityWhileTheHeadStaysOnTheObject) {
  trail->velocity = {10.0f, 0.0f, 0.0f};
  Step(1, kDt);  // the second point, where the object stands
  ASSERT_EQ(trail->points.size(), 2u);
  Step(1, kDt);
  EXPECT_EQ(trail->points[0], glm::vec3(1.0f, 2.0f, 0.0f)) << "point 0 is never drifted";
  // Each frame the old points move back 1 unit and a new one is laid at the head.
  ASSERT_EQ(trail->points.size(), 3u);
  EXPECT_NEAR(trail->points[2].x, 0.0f, 1e-4f);
  EXPECT_NEAR(trail->points[1].x, 1.0f, 1e-4f);
}

// A frozen frame drifts by velocity * 0: the points must come out bit for bit as that
// subtraction leaves them, signed zeros included.
TEST_F(SprintTrailTest, AFrozenFrameLeavesThePointsAsTheZeroDriftWould) {
  const glm::vec3 planted[] = {{-0.0f, 0.0f, -0.0f}, {2.5f, -0.0f, 0.0f}};
  const glm::vec3 velocities[] = {{24.0f, 0.0f, 0.0f}, {-24.0f, 0.0f, 0.0f}, {0.0f, -3.0f, -1.0f}};
  for (const auto& v : velocities) {
    SCOPED_TRACE(::testing::Message() << v.x << "," << v.y << "," << v.z);
    trail->points.resize(1);
    trail->spawnTimes.clear();
    for (const auto& p : planted) trail->AddPoint(p);
    trail->velocity = v;
    trail->minimumVertexDistance = 100.0f;  // no new point: the frame only drifts
    const std::vector<glm::vec3> before = trail->points;
    const glm::vec3 drift = v * 0.0f;
    Step(1, 0.0f);
    ASSERT_EQ(trail->points.size(), before.size());
    for (size_t i = 1; i < before.size(); ++i) {
      const glm::vec3 want = before[i] - drift;
      for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(trail->points[i][c]), std::bit_cast<std::uint32_t>(want[c]))
            << "point " << i << " component " << c;
      }
    }
    EXPECT_EQ(trail->line.get()->positions, trail->points);
  }
}

TEST_F(SprintTrailTest, ANewPointNeedsMoreThanTheMinimumDistanceFromTheNewest) {
  trail->minimumVertexDistance = 0.5f;
  Step(1, kDt);  // fewer than two points: always added
  ASSERT_EQ(trail->points.size(), 2u);
  struct Case {
    float x;
    size_t points;
  } cases[] = {{1.3f, 2}, {1.5f, 2}, {1.51f, 3}, {1.9f, 3}, {2.2f, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    MoveTo(c.x, 2.0f);
    Step(1, kDt);
    EXPECT_EQ(trail->points.size(), c.points);
    EXPECT_EQ(trail->points[0].x, c.x);
  }
}

TEST_F(SprintTrailTest, APointExpiresItsLifetimeAfterItWasAddedOldestFirst) {
  trail->lifetime = 0.45f;
  for (int i = 0; i < 3; ++i) {  // three points 0.1 s apart, at x = 1, 2, 3
    MoveTo(1.0f + static_cast<float>(i), 2.0f);
    Step(1, kDt);
  }
  ASSERT_EQ(trail->points.size(), 4u);
  ASSERT_EQ(trail->spawnTimes.size(), 3u);
  // The object stands still from here, so no point is added while two or more remain.
  Step(2, kDt);
  EXPECT_EQ(trail->points.size(), 4u) << "0.4 s after the first point, all are alive";
  Step(1, kDt);
  ASSERT_EQ(trail->points.size(), 3u) << "the first point outlived its 0.45 s";
  EXPECT_EQ(trail->points.back().x, 2.0f) << "the oldest goes first";
  Step(1, kDt);
  ASSERT_EQ(trail->points.size(), 2u);
  EXPECT_EQ(trail->points.back().x, 3.0f);
  Step(1, kDt);
  EXPECT_EQ(trail->points.size(), 2u) << "the last one expires and the head lays a fresh one";
  EXPECT_EQ(trail->spawnTimes.size(), 1u);
}

TEST_F(SprintTrailTest, RemovingFromAnEmptyTrailChangesNothing) {
  trail->RemovePoint();
  EXPECT_EQ(trail->points.size(), 1u);
  trail->AddPoint({5.0f, 0.0f, 0.0f});
  trail->RemovePoint();
  trail->RemovePoint();
  EXPECT_EQ(trail->points.size(), 1u);
  EXPECT_TRUE(trail->spawnTimes.empty());
}

}  // namespace
}  // namespace zanshin
