// The orb collector: what one touched orb does, and that nothing else is collected.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "game/effects/CameraShake.h"
#include "game/player/PickUp.h"
#include "game/records/StatsData.h"
#include "game/scenes/WorldTemplates.h"
#include "game/util/Manager.h"
#include "game/world/Spawner.h"
#include "support/WorldFixture.h"

namespace zanshin {
namespace {

// Loads the world, calls PickUp's trigger handler with the collider of an orb made from the game's
// own template, and compares time, statistics, sounds, shakes and effects with their values from
// before the call. The table changes only the orb's tag, so the tag alone decides whether it is
// collected. The world is loaded anew for each case, and pointers into it are fetched again.
struct PickUpTest : testing::WorldFixture {};

TEST_F(PickUpTest, ATouchedOrbGivesSecondsSoundShakeAndAStatistic) {
  struct Case {
    const char* tag;
    bool collected;
  } cases[] = {{"Pickup", true}, {"Cloud", false}, {"Enemy", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    Load(1);
    // With both spawners off, nothing they would bring can add sounds, effects or seconds to the
    // counts.
    spawner->isActive = false;
    gm->TimeOrbSpawner->isActive = false;
    StepSeconds(1.0);  // the ninja lands (and shakes) before the orb comes
    trace.clear();
    auto* pickUp = gm->player->GetComponent<PickUp>();
    ASSERT_NE(pickUp, nullptr);
    EXPECT_EQ(pickUp->pickUpVal, 3) << "seconds per orb, from the tuning";
    ASSERT_NE(pickUp->pickupSound, nullptr);
    ASSERT_NE(pickUp->pickUpEffect, nullptr);

    engine::SceneObject* orb =
        SceneObjectUtil::Instantiate(*engine.FindTemplate(WorldTemplatePath("TimeOrb")), {40, -30, 0});
    orb->SetTag(c.tag);
    // The statistics aren't cleared between cases, so this and the checks like it compare with the
    // amount before the touch.
    const int64_t orbsBefore = StatsData::Instance()->timeOrbsCollected;
    const float timeBefore = gm->timeRemaining;
    const size_t effectsBefore = engine.FindGameObjectsWithTag("ParticleEffects").size();
    pickUp->OnTriggerEnter2D(*orb->GetComponent<engine::BoxCollider2D>());
    // Counted before any frame is stepped, so the burst has to be created within the handler's own
    // call.
    EXPECT_EQ(engine.FindGameObjectsWithTag("ParticleEffects").size(), effectsBefore + (c.collected ? 1 : 0))
        << "the pickup burst";
    StepSeconds(2.0);

    EXPECT_EQ(orb->activeSelf(), !c.collected);
    EXPECT_EQ(StatsData::Instance()->timeOrbsCollected, orbsBefore + (c.collected ? 1 : 0));
    EXPECT_EQ(Events("sound", "name", "orbPickup").size(), c.collected ? 1u : 0u);
    auto shakes = Events("shake");
    // ASSERT, not EXPECT, because the lines below read the first shake and would reach past the
    // end of an empty list.
    ASSERT_EQ(shakes.size(), c.collected ? 1u : 0u);
    if (c.collected) {
      EXPECT_FLOAT_EQ(shakes[0].value("intensity", 0.0f), 2.5f);
      EXPECT_FLOAT_EQ(shakes[0].value("time", 0.0f), 0.25f);
      // At least the orb's 3 seconds must have been added. For the other tags the time must be
      // unchanged even after the two seconds stepped above.
      EXPECT_GE(gm->timeRemaining, timeBefore + 3.0f);
    } else {
      EXPECT_FLOAT_EQ(gm->timeRemaining, timeBefore);
    }
  }
}

}  // namespace
}  // namespace zanshin
