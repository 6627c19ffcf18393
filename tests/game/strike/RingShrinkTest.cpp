/*
 * Drives a running game frame by frame and checks what the ring's size at the moment of a press
 * turns into: a grade count, a sound, a floating text, points, a dimmed ring or slow motion. Most
 * cases take the same path: StartQuietRun, one StandingEnemy, StrikeAt to lock it and press, then
 * Step or StepSeconds until the kill has played out and the counters are read. The order matters,
 * since a press counts only against a locked enemy with the ring active. The last tests leave the
 * strike itself and check the grade windows as plain numbers and the pace of the lock marker's
 * pulse.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "game/effects/ShatterManager.h"
#include "game/player/PlayerButtons.h"
#include "game/strike/NinjaSensorAnimationController.h"
#include "support/StrikeFixture.h"

namespace zanshin {
namespace {

struct RingShrinkTest : testing::StrikeFixture {
  // Locks a still enemy and strikes once with the ring at `scale`; returns the frame
  // the strike was pressed for.
  long long StrikeAt(engine::SceneObject* enemy, float scale) {
    EXPECT_NE(enemy, nullptr);
    Step(2);
    EXPECT_TRUE(sensor->isEnemyLocked);
    EXPECT_TRUE(ring->isRingActive);
    // Set after the lock frames and straight before the tap, so that the size judged is the one
    // asked for; 2.01 and 2.0 have to come out as different results.
    ring->currentScale = scale;
    // One ahead of the current count, because the press is handled in the next frame to run: asked
    // for after frame 120, it is graded in frame 121.
    long long frame = engine::Time::frameCount() + 1;
    Tap("space");
    return frame;
  }
  // A miss plays one of two sounds, so the sum over both is what has to equal the number of
  // misses.
  int MissSounds() const { return Sounds("missHit1") + Sounds("missHit2"); }
};

TEST_F(RingShrinkTest, TheRingsSizeGradesTheStrikeInTheFrameItArrives) {
  // The sizes lie on or near the bounds for a goal of 2, which fall at about 1.7778, 1.5 and
  // 1.3333. The perfect row leaves all three counts at zero; its own count is checked in the
  // slow-motion test, after that sequence has played.
  struct Case {
    float scale;
    const char* text;  // the floating text, "" for none
    int64_t okay, great, awful;
    bool miss, perfect;
  } cases[] = {
      {2.01f, "", 0, 0, 0, true, false},       {2.0f, "Okay", 1, 0, 0, false, false},
      {1.77f, "Great", 0, 1, 0, false, false}, {1.6f, "Great", 0, 1, 0, false, false},
      {1.4f, "", 0, 0, 0, false, true},        {1.3f, "Awful", 0, 0, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    // Every row needs its own run, because the counts and sounds below are compared with exact
    // numbers and nothing may carry over from the row before.
    StartQuietRun();
    engine::SceneObject* enemy = StandingEnemy("Assassin_Walk", 60.0f);
    long long frame = StrikeAt(enemy, c.scale);
    EXPECT_EQ(gm->runScore.currOkayKillCount, c.okay);
    EXPECT_EQ(gm->runScore.currGreatKillCount, c.great);
    EXPECT_EQ(gm->runScore.currAwfulKillCount, c.awful);
    EXPECT_EQ(MissSounds(), c.miss ? 1 : 0);
    EXPECT_EQ(ring->misses, c.miss ? 1 : 0);
    // An empty text skips this check; it does not assert that no text appeared.
    if (*c.text) {
      auto texts = Events("text", "text", c.text);
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0].value("frame", -1LL), frame) << "graded in the frame of the press";
    }
    // A struck enemy may be marked for destruction or already be out of the scene, and either
    // counts as hit. After a miss neither may hold.
    EXPECT_EQ(enemy->GetComponent<Enemy>()->isDestroyable || !enemy->activeInHierarchy(), !c.miss);
    if (c.miss) {
      EXPECT_FLOAT_EQ(RingAlpha(), 0.3f);
      EXPECT_TRUE(enemy->activeInHierarchy());
    }
    if (c.perfect) {
      EXPECT_TRUE(ring->isRingPaused) << "the slow motion holds the ring";
      EXPECT_EQ(Sounds("slowMoStart"), 1);
    }
    if (c.awful) {
      EXPECT_EQ(Sounds("streakDown"), 1);
    }
  }
}

TEST_F(RingShrinkTest, OkayAndGreatPayBeforeMultipliersAfterThePopUp) {
  struct Case {
    float scale;
    int64_t points;
  } cases[] = {{2.0f, 100}, {1.6f, 200}, {1.3f, 0}};
  for (const Case& c : cases) {
    StartQuietRun();
    // Pinned to 1 so that the score read below is the bare points of the grade.
    gm->scoreMult = 1.0f;
    StrikeAt(StandingEnemy("Assassin_Walk", 60.0f), c.scale);
    // The points come with the kill's own routine and not with the press, so the score is read
    // only after time for that routine.
    StepSeconds(2.0);
    EXPECT_EQ(gm->runScore.score, c.points) << c.scale;
  }
}

TEST_F(RingShrinkTest, StrikingAPasserByAtAnyHittingSizeIsADisgrace) {
  // On an attackable enemy these sizes would grade as okay, perfect and awful; on a passer-by all
  // three must end the same way.
  for (float scale : {2.0f, 1.4f, 0.5f}) {
    SCOPED_TRACE(scale);
    StartQuietRun();
    // Gives the penalty something to take from: 1000 less 500 leaves 500.
    gm->runScore.score = 1000;
    StrikeAt(StandingEnemy("Assassin_Citizen", 60.0f), scale);
    EXPECT_EQ(Texts("Nooooooooo!"), 1);
    EXPECT_EQ(gm->runScore.currDisgracefulKillCount, 1);
    EXPECT_EQ(Sounds("disgraceful"), 1);
    EXPECT_EQ(Sounds("slowMoStart"), 0) << "never the perfect kill";
    StepSeconds(2.0);
    EXPECT_EQ(gm->runScore.score, 500);
  }
}

TEST_F(RingShrinkTest, AMissLocksStrikesOutForASecondOfGameTime) {
  StartQuietRun();
  engine::SceneObject* enemy = StandingEnemy("Assassin_Walk", 60.0f);
  StrikeAt(enemy, 2.01f);
  ASSERT_EQ(MissSounds(), 1);
  // Half a second falls inside the one-second lock-out. The 0.6 seconds stepped further down bring
  // the total to about 1.1, just past its end.
  StepSeconds(0.5);
  // This size would score an okay, so only the lock-out can explain why the press does nothing.
  ring->currentScale = 2.0f;
  Tap("space");
  EXPECT_EQ(MissSounds(), 1) << "ignored, not another miss";
  EXPECT_EQ(gm->runScore.currOkayKillCount, 0);
  EXPECT_FLOAT_EQ(RingAlpha(), 0.3f) << "dim for the whole lock-out";
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(RingAlpha(), 1.0f);
  ring->currentScale = 2.0f;
  Tap("space");
  EXPECT_EQ(gm->runScore.currOkayKillCount, 1);
}

TEST_F(RingShrinkTest, AButtonPressDuringTheLockOutFiresWhenItEnds) {
  StartQuietRun();
  engine::SceneObject* enemy = StandingEnemy("Assassin_Walk", 60.0f);
  StrikeAt(enemy, 2.01f);
  // Compared with Time::time() below, so it is the moment the lock-out ends and not its length.
  const float until = ring->punishmentDelay;
  StepSeconds(0.3);
  // What the attack button does to the ring when pressed.
  ring->isTouchAttackPressed = true;
  long long fired = -1;
  // The size is put back before every step, so whichever frame takes up the waiting press finds an
  // okay. The limit of 120 frames keeps a press that is never taken from looping forever.
  for (int i = 0; i < 120 && fired < 0; ++i) {
    ring->currentScale = 2.0f;
    Step(1);
    if (gm->runScore.currOkayKillCount == 1) fired = engine::Time::frameCount();
  }
  ASSERT_GT(fired, 0);
  // The loop stops in the frame that fired, so these two checks bracket it: its time is past the
  // end, the time one frame earlier was not. With an end at 10.0 and frames of 1/60 second, firing
  // at 10.01 passes, while 10.02 fails because 10.003 was already late enough.
  EXPECT_GT(engine::Time::time(), until);
  EXPECT_LT(engine::Time::time() - engine::Time::deltaTime(), until + 1e-4) << "on the first frame strikes count again";
  EXPECT_EQ(MissSounds(), 1);
}

TEST_F(RingShrinkTest, APendingPressIsDroppedWhenTheLockGoes) {
  StartQuietRun();
  engine::SceneObject* enemy = StandingEnemy("Assassin_Walk", 60.0f);
  StrikeAt(enemy, 2.01f);
  // Set while the miss still locks strikes out, so the press has to wait and is pending when the
  // enemy goes.
  ring->isTouchAttackPressed = true;
  SceneObjectUtil::Destroy(enemy);
  Step(2);
  EXPECT_FALSE(sensor->isEnemyLocked);
  EXPECT_FALSE(ring->isTouchAttackPressed);
}

TEST_F(RingShrinkTest, NoStrikeWhileTheNinjaIsInTheAirOrInSmoke) {
  struct Case {
    const char* what;
    // A pointer to member lets one loop raise and clear a different flag of the animation manager
    // in each row.
    bool PlayerAnimationManager::*flag;
  } cases[] = {{"jumping", &PlayerAnimationManager::isJumping},
               {"hard attack", &PlayerAnimationManager::isHardAttacking},
               {"smoke", &PlayerAnimationManager::isTeleporting}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartQuietRun();
    engine::SceneObject* enemy = StandingEnemy("Assassin_Walk", 60.0f);
    // StrikeAt does not fit here, since the flag must go up between the lock and the press.
    Step(2);
    pam->*c.flag = true;
    // A great if it were judged. With no great counted and no miss sound either, the press is
    // shown to be ignored and not punished.
    ring->currentScale = 1.6f;
    Tap("space");
    EXPECT_EQ(gm->runScore.currGreatKillCount, 0);
    EXPECT_EQ(MissSounds(), 0);
    EXPECT_FLOAT_EQ(RingAlpha(), 0.3f);
    EXPECT_FALSE(enemy->GetComponent<Enemy>()->isDestroyable);
    pam->*c.flag = false;
  }
}

TEST_F(RingShrinkTest, TheSlowMotionPerfectKillRunsToItsEnd) {
  StartQuietRun();
  gm->scoreMult = 1.0f;
  spawner->delayRange = {2.0f, 2.5f};  // the releases after the kill come no sooner than this
  engine::SceneObject* enemy = StandingEnemy("Assassin_Walk", 60.0f);
  StrikeAt(enemy, 1.4f);
  StepSeconds(1.0);
  EXPECT_NEAR(engine::Time::timeScale(), 0.25f, 0.02f);
  EXPECT_TRUE(enemy->activeInHierarchy()) << "held until the ghosts are done";
  StepSeconds(5.0);
  EXPECT_EQ(LogCount("Spawned Ghost 0"), 1);
  EXPECT_EQ(LogCount("Spawned Ghost 9"), 1);
  EXPECT_EQ(Sounds("slowMoEnd"), 1);
  // Recycled; the spawner, on again after the kill, may already have released it anew.
  EXPECT_TRUE(!enemy->activeInHierarchy() || enemy->transform.position().x > 100.0f) << enemy->transform.position().x;
  EXPECT_FALSE(ring->isRingPaused);
  EXPECT_EQ(gm->runScore.currPerfectKillCount, 1);
  EXPECT_EQ(Texts("PERFECT!"), 1);
  ShatterManager* shatter = Manager<ShatterManager>();
  ASSERT_NE(shatter, nullptr);
  EXPECT_EQ(shatter->numShatters, 1);
  EXPECT_FALSE(shatter->isColorGradingOn);
  // Time returns to the run's own speed, which need not be 1.
  EXPECT_NEAR(engine::Time::timeScale(), gm->speedMult, 0.02f);
  EXPECT_EQ(gm->runScore.score, 500);
  EXPECT_TRUE(spawner->isActive) << "the spawner is back on";
}

TEST_F(RingShrinkTest, WithSlowMotionOffAPerfectStrikeNeverTouchesTheTimeScale) {
  StartQuietRun();
  ring->isSlowMo = false;
  gm->scoreMult = 1.0f;
  const float before = gm->timeRemaining;
  engine::SceneObject* enemy = StandingEnemy("Assassin_Walk", 60.0f);
  Step(2);
  // Cleared after the frames that lock the enemy, so the search for time scale events covers the
  // strike and what follows it, not the start of the run.
  trace.clear();
  StrikeAt(enemy, 1.4f);
  EXPECT_TRUE(Events("timescale").empty());
  EXPECT_EQ(Sounds("perfectHit"), 1);
  StepSeconds(2.5);
  EXPECT_TRUE(Events("timescale").empty());
  EXPECT_EQ(gm->runScore.score, 500);
  EXPECT_EQ(gm->runScore.currPerfectKillCount, 1);
  EXPECT_GT(gm->timeRemaining, before + 6.0f) << "the 7 seconds, less the countdown's own";
}

TEST_F(RingShrinkTest, WithBloodOffNoBurstAndSwordSlashes) {
  StartQuietRun();
  ring->isBloodOn = false;
  StrikeAt(StandingEnemy("Assassin_Walk", 60.0f), 2.0f);
  EXPECT_EQ(Sounds("bloodExplosion1") + Sounds("bloodExplosion2"), 0);
  EXPECT_TRUE(engine.FindGameObjectsWithTag("BloodExplosion").empty());
  // One of four slash sounds stands in for the burst, so the sum must be exactly one.
  int sword = 0;
  for (int i = 1; i <= 4; ++i) sword += Sounds("swordSlash" + std::to_string(i));
  EXPECT_EQ(sword, 1);
}

// Each window includes its upper bound: 1.5 is perfect and 1.5001 still great. As shares of the
// goal the inner bounds are about 0.889, 0.75 and 0.667, and sizes at or below zero stay awful.
TEST(RingGrades, WindowsAreSharesOfTheGoalSize) {
  using G = RingShrink::Grade;
  struct Case {
    float scale;
    G grade;
  } cases[] = {{2.01f, G::Miss},   {2.0f, G::Okay},       {1.7778f, G::Okay},  {1.7777f, G::Great}, {1.5001f, G::Great},
               {1.5f, G::Perfect}, {1.3334f, G::Perfect}, {1.3333f, G::Awful}, {0.0f, G::Awful},    {-0.4f, G::Awful}};
  for (const Case& c : cases) EXPECT_EQ(RingShrink::GradeFor(c.scale, 2.0f), c.grade) << c.scale;
}

}  // namespace
}  // namespace zanshin

namespace zanshin {
namespace {

// The lock marker's pulse runs at the pace of its controller, which holds the marker's
// animation to its field from the first frame on.
TEST_F(RingShrinkTest, TheLockMarkerPulsesAtItsControllersPace) {
  StartQuietRun();
  StandingEnemy("Assassin_Walk", 60.0f);
  Step(2);
  engine::SceneObject* marker = sensor->sensor.get();
  ASSERT_NE(marker, nullptr);
  auto* pace = marker->GetComponent<NinjaSensorAnimationController>();
  auto* anim = marker->GetComponent<engine::Animator>();
  ASSERT_NE(pace, nullptr);
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->speed, pace->speed) << "applied when the marker is first shown";

  // Zero must hold the animation still, and the 0.5 after it shows that the pulse picks up again.
  for (float speed : {2.0f, 0.0f, 0.5f}) {
    SCOPED_TRACE(speed);
    pace->speed = speed;
    Step(1);
    EXPECT_EQ(anim->speed, speed) << "applied again every frame";
    // Taken before the steps, as the start of the measured stretch. Normalized time counts in
    // lengths of the clip, so three frames of 1/60 second at speed 2 advance a one-second clip by
    // 0.1.
    const engine::AnimatorStateInfo before = anim->GetCurrentStateInfo();
    ASSERT_GT(before.length, 0.0f);
    Step(3);
    const float advanced = anim->GetCurrentStateInfo().normalizedTime - before.normalizedTime;
    EXPECT_NEAR(advanced, 3.0f / 60.0f * speed / before.length, 1e-4f);
  }
  // The pulse is seen: the marker swells as it plays.
  pace->speed = 1.0f;
  // The starting values are meant to lie outside the marker's sizes, so the first frame replaces
  // both.
  float smallest = 10.0f, largest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    Step(1);
    smallest = std::min(smallest, marker->transform.localScale.x);
    largest = std::max(largest, marker->transform.localScale.x);
  }
  EXPECT_GT(largest - smallest, 0.1f);
}

}  // namespace
}  // namespace zanshin
