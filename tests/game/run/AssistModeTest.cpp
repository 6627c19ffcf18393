// The assist level's hints: which hint each kind of enemy asks for, and when the panel
// shows at all.
#include <gtest/gtest.h>

#include "game/run/AssitModeManager.h"
#include "support/StrikeFixture.h"

namespace zanshin {
namespace {

// Looks the component up on every call, so a test that loads a level again does not keep a pointer
// from the previous one.
struct AssistModeTest : testing::StrikeFixture {
  AssitModeManager* Assist() { return gm->assistMode->GetComponent<AssitModeManager>(); }
};

TEST_F(AssistModeTest, TheNearestEnemyInRangeGetsItsHint) {
  using H = AssitModeManager::Hint;
  struct Row {
    const char* kind;
    H hint;
  } rows[] = {{"Assassin_Walk", H::Attack},         {"Assassin_Run", H::Attack},       {"Assassin_Spin", H::Attack},
              {"Assassin_DoubleAttack", H::Attack}, {"Assassin_JumpAttack", H::Slide}, {"Assassin_Dash", H::Jump},
              {"Assassin_Citizen", H::NoAttack}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    Load(0);  // the assist level
    spawner->isActive = false;
    spawner->Stop();
    sensor = Manager<NinjaSesnor_Spawner>();
    ASSERT_TRUE(gm->assistMode->activeInHierarchy()) << "shown with the controls on the assist level";
    // A ring that shrinks with the distance (not one on its own clock) is wide at first.
    sensor->ring->forcedFunction = 0;
    engine::SceneObject* e = StandingEnemy(r.kind, 60.0f);
    Step(3);
    ASSERT_EQ(sensor->nearestEnemy.get(), e->GetComponent<Enemy>());
    if (r.hint == H::Attack) {
      // "Strike it" waits for the ring: shown while a strike would land, not before.
      EXPECT_EQ(Assist()->Shown(), H::None) << "the ring is still wide";
      e->GetComponent<InstantVelocity>()->isPaused = false;
      for (int i = 0; i < 60 * 10 && !(sensor->ring && sensor->ring->StrikeCanLand()); ++i) Step(1);
      ASSERT_TRUE(sensor->ring && sensor->ring->StrikeCanLand());
      Step(1);
    }
    EXPECT_EQ(Assist()->Shown(), r.hint);
    SceneObjectUtil::Destroy(e);
    Step(3);
    EXPECT_EQ(Assist()->Shown(), H::None) << "no enemy in range, no hint";
  }
  EXPECT_EQ(AssitModeManager::HintFor(static_cast<EnemyType>(42)), H::None) << "an unknown kind changes nothing";
}

TEST_F(AssistModeTest, OnlyTheAssistLevelShowsThePanel) {
  // Row 0 is the assist level, so these are the levels where the panel must stay hidden.
  for (int row : {1, 2, 3, 4}) {
    Load(row);
    EXPECT_FALSE(gm->assistMode->activeInHierarchy()) << row;
  }
}

}  // namespace
}  // namespace zanshin
