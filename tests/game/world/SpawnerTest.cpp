// The generic timed spawner (time orbs, clouds): releases only while active, one per
// delay, and Tiger Sense lengthens its delays and slows what it releases.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "game/world/InstantVelocity.h"
#include "game/world/Spawner.h"
#include "support/WorldFixture.h"

namespace zanshin {
namespace {

struct SpawnerTest : testing::WorldFixture {
  Spawner* orbs = nullptr;
  // Loads the world, silences the fixture's own spawner and gives the orb spawner a short, known
  // delay range. The range must be set after Load, which brings in the spawner that it belongs to.
  void Setup(float tigerSense) {
    Load(1);
    spawner->isActive = false;
    spawner->Stop();
    orbs = gm->TimeOrbSpawner.get();
    ASSERT_NE(orbs, nullptr);
    orbs->delayRange = {1.0f, 1.5f};
    orbs->tigerSenseMult = tigerSense;
  }
};

TEST_F(SpawnerTest, ReleasesOnlyWhileActive) {
  Setup(1.0f);
  orbs->isActive = false;
  StepSeconds(4.0);
  EXPECT_TRUE(LogTimes("Spawned TimeOrb").empty());
  orbs->isActive = true;
  StepSeconds(4.0);
  const auto times = LogTimes("Spawned TimeOrb");
  // Gaps of at most 1.5 seconds leave room for two releases in four seconds; with fewer the loop
  // below would compare nothing.
  ASSERT_GE(times.size(), 2u);
  for (size_t i = 1; i < times.size(); ++i) {
    // Releases fall on frames of 1/60 second, so a gap may miss the range by a little; 0.03 is
    // just under two frames.
    EXPECT_GE(times[i] - times[i - 1], 1.0 - 0.03);
    EXPECT_LE(times[i] - times[i - 1], 1.5 + 0.03);
  }
}

TEST_F(SpawnerTest, TigerSenseLengthensDelaysAndSlowsNewCopies) {
  struct Case {
    float tigerSense;
    float copyMult;
  } cases[] = {{1.0f, 1.0f}, {2.0f, 0.5f}, {4.0f, 0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tigerSense);
    Setup(c.tigerSense);
    // Waits at most 900 frames, or 15 seconds; the longest delay expected is 1.5 * 4 = 6.
    for (int frame = 0; frame < 60 * 15 && LogTimes("Spawned TimeOrb").empty(); ++frame) Step(1);
    engine::SceneObject* copy = orbs->spawnObj.get();
    ASSERT_NE(copy, nullptr);
    // The copy gets the inverse of the spawner's factor: at 4 its delay lies between 4 and 6
    // seconds and its speed is a quarter.
    EXPECT_FLOAT_EQ(copy->GetComponent<InstantVelocity>()->tigerSenseMult, c.copyMult);
    if (auto* anim = copy->GetComponentInChildren<engine::Animator>()) {
      EXPECT_FLOAT_EQ(anim->speed, c.copyMult);
    }
    EXPECT_GE(orbs->delay, 1.0f * c.tigerSense - 1e-4f);
    EXPECT_LE(orbs->delay, 1.5f * c.tigerSense + 1e-4f);
  }
}

}  // namespace
}  // namespace zanshin
