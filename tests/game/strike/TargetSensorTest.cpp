// The target sensor: which enemy it locks, how far it measures each, and where its
// marker sits.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "game/enemies/Enemy.h"
#include "support/StrikeFixture.h"

namespace zanshin {
namespace {

struct TargetSensorTest : testing::StrikeFixture {
  static Enemy* EnemyOf(engine::SceneObject* o) { return o ? o->GetComponent<Enemy>() : nullptr; }
};

// In range means strictly beyond the enemy's own stopping distance.
TEST_F(TargetSensorTest, InRangeIsStrictlyBeyondTheStoppingDistance) {
  StartQuietRun();
  engine::SceneObject* e = StandingEnemy("Assassin_Walk", 40.0f);
  ASSERT_NE(EnemyOf(e), nullptr);
  EnemyOf(e)->StopAttackDist = 2.0f;
  struct Row {
    float d;
    bool inRange;
  } rows[] = {{2.0f, false}, {2.001f, true}, {1.999f, false}, {0.0f, false}, {-5.0f, false}, {40.0f, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.d);
    EXPECT_EQ(sensor->IsWithinRange(r.d, *e), r.inRange);
  }
}

// A non-attackable enemy first in range holds the lock back: nothing is locked, even
// with an attackable one behind it, and the sensor names the one in front.
TEST_F(TargetSensorTest, ANonAttackableEnemyInFrontLocksNothing) {
  StartQuietRun();
  engine::SceneObject* front = StandingEnemy("Assassin_Walk", 20.0f);
  engine::SceneObject* behind = StandingEnemy("Assassin_Walk", 50.0f);
  EnemyOf(front)->isAttackable = false;
  Step(3);
  EXPECT_FALSE(sensor->isEnemyLocked);
  EXPECT_FALSE(sensor->enemy);
  ASSERT_TRUE(sensor->nearestEnemy);
  EXPECT_EQ(&sensor->nearestEnemy->gameObject(), front);
  // Once it may be struck, it is locked, not the one behind.
  EnemyOf(front)->isAttackable = true;
  Step(2);
  EXPECT_TRUE(sensor->isEnemyLocked);
  EXPECT_EQ(sensor->enemy.get(), front);
  EXPECT_NE(sensor->enemy.get(), behind);
}

// The double striker is measured from its first child, not its collider, and the
// marker sits on its collider's centre.
TEST_F(TargetSensorTest, TheDoubleStrikerIsMeasuredFromItsFirstChild) {
  StartQuietRun();
  engine::SceneObject* e = StandingEnemy("Assassin_DoubleAttack", 40.0f);
  ASSERT_NE(e, nullptr);
  ASSERT_FALSE(e->children().empty());
  Step(3);
  ASSERT_TRUE(sensor->isEnemyLocked);
  const float childX = e->children()[0]->transform.position().x;
  const float boxLeft = e->GetComponent<engine::BoxCollider2D>()->bounds().min().x;
  ASSERT_GT(std::fabs(childX - boxLeft), 0.5f) << "the case tells the two measures apart";
  EXPECT_NEAR(sensor->distFromEnemy, childX - (-75.0f), 1e-3f) << "the strike zone ends at x = -75";
  ASSERT_TRUE(sensor->sensor);
  const glm::vec3 centre = e->GetComponent<engine::BoxCollider2D>()->bounds().center;
  EXPECT_NEAR(sensor->sensor->transform.position().x, centre.x, 1e-3f);
  EXPECT_NEAR(sensor->sensor->transform.position().y, centre.y, 1e-3f);
}

}  // namespace
}  // namespace zanshin
