// The tier buttons' locks, Focus and Tiger Sense, on the game screen.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/abilities/Ability.h"
#include "game/abilities/AbilityUIController.h"
#include "game/abilities/FocusAbility.h"
#include "game/abilities/TigerSenseAbility.h"
#include "game/effects/AnimatedTexture.h"
#include "game/player/DestroyByEnemy.h"
#include "game/scenes/WorldTemplates.h"
#include "game/world/Spawner.h"
#include "support/StrikeFixture.h"

namespace zanshin {
namespace {

// The helpers look their objects up on each call and keep no pointers, so they still work after a
// test starts another run, as ButtonLocks does for each row.
struct AbilitiesTest : testing::StrikeFixture {
  AbilityUIController* Ui() { return engine.Find("AbilityButtons")->GetComponent<AbilityUIController>(); }
  engine::Button* Button(const char* name) { return engine.Find(name)->GetComponent<engine::Button>(); }
  AbilityController* Slots() { return gm->player->GetComponent<AbilityController>(); }
  // Game seconds until the tier's button is usable again, pressing it now.
  double LockAfterPress(const char* name, float timeScale) {
    // The scale stays as set when this returns; the wait is read from the unscaled clock, so a 20
    // s lock at a scale of 0.5 measures about 40.
    engine::Time::SetTimeScale(timeScale);
    EXPECT_TRUE(engine::ClickObjectByName(engine, name));
    const double start = engine::Time::unscaledTime();
    // The limit of 7200 steps ends the loop for a button that never unlocks, so the test fails on
    // the time and does not hang. A button that the press leaves usable skips the loop and gives
    // 0.
    for (int i = 0; i < 60 * 120 && !Button(name)->interactable; ++i) Step(1);
    return engine::Time::unscaledTime() - start;
  }
};

TEST_F(AbilitiesTest, ButtonLocks) {
  struct Row {
    const char* button;
    float timeScale;
    double realSeconds;
  } rows[] = {
      {"ActivateTier1", 1.0f, 10.0 + 3.5 + 5.0},  // Focus, with its blinking return
      {"ActivateTier2", 1.0f, 10.0 + 10.0},       // Tiger Sense
      {"ActivateTier3", 1.0f, 0.0},               // the empty slot
      {"ActivateTier2", 0.5f, 40.0},              // half speed doubles the wait
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.button) + " at " + std::to_string(r.timeScale));
    // A new run for each row keeps the lock of one press from reaching the next; Tier2 is pressed
    // in two rows.
    StartQuietRun();
    gm->player->GetComponent<PlayerAnimationManager>()->isInvulnerable = true;  // nothing interrupts
    EXPECT_NEAR(LockAfterPress(r.button, r.timeScale), r.realSeconds, 0.05);
  }
  // A second press inside the lock is impossible; outside a run nothing happens.
  StartQuietRun();
  ASSERT_TRUE(engine::ClickObjectByName(engine, "ActivateTier1"));
  Step(1);
  EXPECT_FALSE(Button("ActivateTier1")->IsInteractable());
  EXPECT_FALSE(engine::ClickObjectByName(engine, "ActivateTier1"));
  GameRun::gameStarted = false;
  // The controller is called directly, so it is its own check of gameStarted that is tested and
  // not the button. Tier2 is used because Tier1 is still locked from the press above.
  Ui()->ActivateTier2();
  EXPECT_TRUE(Button("ActivateTier2")->interactable);
  EXPECT_TRUE(Slots()->Slot(TierType::Tier2)->isReady);
  GameRun::gameStarted = true;
  // An emptied slot does nothing and locks for no time.
  Slots()->Remove(TierType::Tier2);
  Ui()->ActivateTier2();
  // Slot still returns an object after Remove, one that is never ready, so callers can read
  // isReady without a null check.
  EXPECT_FALSE(Slots()->Slot(TierType::Tier2)->isReady);
  EXPECT_EQ(Ui()->LockTime(TierType::Tier2), 0.0f);
  // 10 s away, 3.5 s of blinking and 5 s of cooldown; 18.5 is exact in a float, so plain equality
  // works.
  EXPECT_EQ(Ui()->LockTime(TierType::Tier1), 18.5f);
}

TEST_F(AbilitiesTest, FocusStepsOutRemovesTheTargetAndBlinksInvulnerable) {
  StartQuietRun();
  engine::SceneObject* target = StandingEnemy("Assassin_Walk", 60.0f);
  Step(2);
  // Focus removes the enemy the sensor has locked, so without a lock the check on the target below
  // would say nothing about the ability.
  ASSERT_TRUE(sensor->isEnemyLocked);
  auto* focus = gm->player->GetComponent<FocusAbility>();
  // Read before the press, because the ability moves the player 100 units to the left and must
  // bring it back to this spot.
  const glm::vec3 home = gm->player->transform.position();
  ASSERT_TRUE(engine::ClickObjectByName(engine, "ActivateTier1"));
  Step(1);
  EXPECT_FALSE(target->activeSelf()) << "the targeted enemy is removed";
  EXPECT_NEAR(gm->player->transform.position().x, home.x - 100.0f, 0.5f);
  // Times from the press: still away at 9.5 s, back at 10.1, blinking until about 13.5, checked as
  // over at 13.6, and ready after 18.5, checked at 18.7.
  StepSeconds(9.5);
  EXPECT_TRUE(gm->player->activeSelf()) << "out of the scene, still in the run";
  EXPECT_NEAR(gm->player->transform.position().x, home.x - 100.0f, 0.5f);
  StepSeconds(0.6);
  EXPECT_NEAR(gm->player->transform.position().x, home.x, 0.5f) << "back where it was";
  auto* pam = gm->player->GetComponent<PlayerAnimationManager>();
  EXPECT_TRUE(pam->isInvulnerable);
  // A walker on the ninja during the blink kills nothing.
  SceneObjectUtil::Instantiate(EnemyTemplate("Assassin_Walk"), {home.x + 2.0f, -50.0f, 0.0f});
  // The walker appears 2 units from the ninja at about 10.1 s and the check comes at 11.1 s, well
  // inside the blink, so only invulnerability keeps the ninja alive.
  StepSeconds(1.0);
  EXPECT_FALSE(gm->player->GetComponent<DestroyByEnemy>()->isPlayerDead);
  StepSeconds(2.5);
  EXPECT_FALSE(pam->isInvulnerable) << "3.5 s of blinking";
  EXPECT_FALSE(focus->isReady);
  StepSeconds(5.1);
  EXPECT_TRUE(focus->isReady);
}

TEST_F(AbilitiesTest, TigerSenseSlowsEverythingByItsFactorAndRestoresIt) {
  StartQuietRun();
  pam->isInvulnerable = true;  // the walker may reach the ninja before the cooldown ends
  engine::SceneObject* foe = StandingEnemy("Assassin_Walk", 120.0f);
  // The foe is set moving so that the slowdown is checked on a live walker.
  foe->GetComponent<InstantVelocity>()->isPaused = false;
  engine::SceneObject* orb =
      SceneObjectUtil::Instantiate(*engine.FindTemplate(WorldTemplatePath("TimeOrb")), {60, -30, 0});
  auto* ground = engine.Find("Background_PlayerGround")->GetComponent<AnimatedTexture>();
  Step(1);
  // Read before the spawner is switched on, so the whole fall of the countdown is measured from
  // here.
  const float before = gm->timeRemaining;
  spawner->isActive = true;  // the countdown runs while enemies come
  ASSERT_TRUE(engine::ClickObjectByName(engine, "ActivateTier2"));
  Step(1);
  EXPECT_FLOAT_EQ(foe->GetComponent<InstantVelocity>()->tigerSenseMult, 0.5f);
  EXPECT_FLOAT_EQ(orb->GetComponent<InstantVelocity>()->tigerSenseMult, 0.5f);
  EXPECT_FLOAT_EQ(ground->tigerSenseMult, 0.5f);
  for (auto& b : GameManager::backgrounds) EXPECT_FLOAT_EQ(b->GetComponent<AnimatedTexture>()->tigerSenseMult, 0.5f);
  // Both spawners carry 2.0, the reciprocal of the 0.5 given to movement, textures, animators and
  // the countdown; the two kinds must not be given the same factor.
  EXPECT_FLOAT_EQ(spawner->tigerSenseMult, 2.0f);
  EXPECT_FLOAT_EQ(gm->TimeOrbSpawner->tigerSenseMult, 2.0f);
  EXPECT_FLOAT_EQ(gm->tigerSenseMult, 0.5f);
  for (auto* a : foe->GetComponentsInChildren<engine::Animator>(true)) EXPECT_FLOAT_EQ(a->speed, 0.5f);
  StepSeconds(4.0);
  // About 4 real seconds at 0.5 take 2 off the countdown; at the full rate it would lose 4, far
  // outside the tolerance.
  EXPECT_NEAR(before - gm->timeRemaining, 2.0f, 0.1f) << "the countdown falls at half the real rate";
  // This brings the time since the press to about 10.1 s, just past the 10 s effect, so each
  // factor must be back at 1.
  StepSeconds(6.1);
  EXPECT_FLOAT_EQ(foe->GetComponent<InstantVelocity>()->tigerSenseMult, 1.0f);
  EXPECT_FLOAT_EQ(orb->GetComponent<InstantVelocity>()->tigerSenseMult, 1.0f);
  EXPECT_FLOAT_EQ(ground->tigerSenseMult, 1.0f);
  EXPECT_FLOAT_EQ(spawner->tigerSenseMult, 1.0f);
  EXPECT_FLOAT_EQ(gm->TimeOrbSpawner->tigerSenseMult, 1.0f);
  EXPECT_FLOAT_EQ(gm->tigerSenseMult, 1.0f);
  for (auto* a : foe->GetComponentsInChildren<engine::Animator>(true)) EXPECT_FLOAT_EQ(a->speed, 1.0f);
  auto* tiger = gm->player->GetComponent<TigerSenseAbility>();
  // The end of the effect is not the end of the lock: a further 10 s of cooldown follows, which
  // makes the 20 s that ButtonLocks expects.
  EXPECT_FALSE(tiger->isReady);
  StepSeconds(10.1);
  EXPECT_TRUE(tiger->isReady) << "ready again 10 s later";
}

TEST_F(AbilitiesTest, KeysPressTheButtons) {
  StartQuietRun();
  // Set before the first tap, since this test reaches the abilities by keys alone.
  gm->isKeyboardAllowed = true;
  Tap("q");
  EXPECT_FALSE(Button("ActivateTier1")->interactable);
  EXPECT_FALSE(gm->player->GetComponent<FocusAbility>()->isReady);
  // Tier1 is already locked at this point, so this also shows that one tier's lock does not hold
  // back another.
  Tap("e");
  EXPECT_FALSE(gm->player->GetComponent<TigerSenseAbility>()->isReady);
}

}  // namespace
}  // namespace zanshin
