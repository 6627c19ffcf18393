/*
 * Checks how objects that drift through the world get their speed and when they are taken away. A
 * test sets the default velocity and flags on InstantVelocity, steps a few frames, then reads the
 * body's velocity or what DestroyOffscreen has done. The world must be loaded and its spawners
 * silenced first, so that the objects under test are the ones the test placed. Copies come from
 * SceneObjectUtil and go back to it between cases.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "game/enemies/DestroyOffscreen.h"
#include "game/enemies/Enemy.h"
#include "game/scenes/WorldTemplates.h"
#include "game/world/InstantVelocity.h"
#include "game/world/Spawner.h"
#include "support/WorldFixture.h"

namespace zanshin {
namespace {

struct WorldMotionTest : testing::WorldFixture {
  engine::SceneObject* Orb(glm::vec3 at) {
    return SceneObjectUtil::Instantiate(*engine.FindTemplate(WorldTemplatePath("TimeOrb")), at);
  }
  // Call after Load, since it works on the loaded run's spawners.
  void Quiet() {
    spawner->isActive = false;
    spawner->Stop();
    gm->TimeOrbSpawner->isActive = false;
    for (auto& c : gm->cloudSpawners) c->isActive = false;
  }
};

// Sprinting doubles the default, the Tiger Sense factor multiplies it and a pause makes it zero:
// -10 * 2 * 0.5 gives -10.
TEST_F(WorldMotionTest, VelocityFollowsSprintTigerSenseAndPause) {
  struct Case {
    bool sprinting;
    float tigerSense;
    bool paused;
    glm::vec2 expected;
  } cases[] = {
      {false, 1.0f, false, {-10, 0}}, {true, 1.0f, false, {-20, 0}}, {true, 0.5f, false, {-10, 0}},
      {false, 0.5f, false, {-5, 0}},  {true, 1.0f, true, {0, 0}},
  };
  Load(1);
  Quiet();
  for (const Case& c : cases) {
    auto* orb = Orb({0, 0, 0});
    auto* iv = orb->GetComponent<InstantVelocity>();
    iv->defaultVelocity = {-10, 0};
    // ResetVelocity takes up the default, so the default has to be set before it.
    iv->ResetVelocity();
    SetSprinting(c.sprinting);
    iv->tigerSenseMult = c.tigerSense;
    iv->isPaused = c.paused;
    Step(3);
    EXPECT_EQ(orb->GetComponent<engine::Rigidbody2D>()->velocity(), c.expected)
        << "sprint " << c.sprinting << " tiger " << c.tigerSense << " paused " << c.paused;
    if (c.paused) {
      iv->isPaused = false;
      Step(3);
      EXPECT_EQ(orb->GetComponent<engine::Rigidbody2D>()->velocity(), glm::vec2(-20, 0)) << "resumes sprinting";
    }
    // Sprinting belongs to the run, not to the orb, so it would carry over into the next case. The
    // orb may be reused as well, which is why each case sets its factor and pause anew.
    SetSprinting(false);
    SceneObjectUtil::Destroy(orb);
    Step(1);
  }
}

// A copy handed out says its velocity to the log while anyone listens (the trace).
TEST_F(WorldMotionTest, AResetVelocityIsLoggedForWhoeverListens) {
  Load(1);
  Quiet();
  auto* orb = Orb({0, 0, 0});
  auto* iv = orb->GetComponent<InstantVelocity>();
  iv->defaultVelocity = {-12.5f, 0};
  iv->ResetVelocity();
  EXPECT_TRUE(Logged("ResetVelocity " + orb->name + ": -12.5, 0"));
}

// An object goes only when it is both beyond the band and moving further out, that is when x and
// vx have the same sign. The cases place the edge between 150 and 170 on the left.
TEST_F(WorldMotionTest, OffscreenBandRules) {
  struct Case {
    float x, vx;
    bool enemy, removedAtOnce, fading;
  } cases[] = {
      {-170, -10, false, true, false},   // beyond the left band, moving on: gone
      {170, 10, false, true, false},     // the same on the right
      {-170, 10, false, false, false},   // beyond, but coming back: stays
      {170, -10, false, false, false},   // a new release coming in: stays
      {-150, -10, false, false, false},  // inside the band
      {-170, -10, true, false, true},    // an enemy fades out first
  };
  Load(1);
  Quiet();
  for (const Case& c : cases) {
    engine::SceneObject* o =
        c.enemy ? SceneObjectUtil::Instantiate(EnemyTemplate("Assassin_Walk"), {c.x, -50, 0}) : Orb({c.x, 0, 0});
    o->GetComponent<InstantVelocity>()->defaultVelocity = {c.vx, 0};
    o->GetComponent<InstantVelocity>()->ResetVelocity();
    Step(3);
    auto* off = o->GetComponent<DestroyOffscreen>();
    EXPECT_EQ(!o->activeSelf(), c.removedAtOnce) << "x " << c.x << " vx " << c.vx;
    EXPECT_EQ(off->isFadingOut, c.fading) << "x " << c.x;
    if (c.fading) {
      // The three frames above may have used 0.05 seconds of the fade, so the first check falls
      // about 0.05 before its end and the second about 0.15 after it.
      float fade = o->GetComponent<Enemy>()->fadeOutDuration;
      StepSeconds(fade - 0.1);
      EXPECT_TRUE(o->activeSelf()) << "still fading";
      StepSeconds(0.2);
      EXPECT_FALSE(o->activeSelf()) << "recycled after the fade";
      EXPECT_FALSE(off->isFadingOut) << "a reused copy starts clean";
    }
    // For cases where the object has already gone this is a second removal, which pooled copies
    // accept.
    SceneObjectUtil::Destroy(o);
    Step(1);
  }
}

TEST_F(WorldMotionTest, BackFromTheBandOnlyIfAlreadyFlagged) {
  Load(1);
  Quiet();
  auto* orb = Orb({170, 0, 0});
  auto* iv = orb->GetComponent<InstantVelocity>();
  iv->defaultVelocity = {10, 0};
  iv->ResetVelocity();
  auto* off = orb->GetComponent<DestroyOffscreen>();
  // The flag is set by hand and the pause brings the velocity to zero, so outward motion cannot be
  // what removes the orb.
  off->isOffScreen = true;
  iv->isPaused = true;  // standing beyond the band
  Step(2);
  EXPECT_FALSE(orb->activeSelf()) << "an object already flagged goes even while standing";
}

}  // namespace
}  // namespace zanshin
