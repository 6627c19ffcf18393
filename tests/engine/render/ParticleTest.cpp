/*
 * Drives particle effects through emission, ageing, stopping and reuse, and ends with one test
 * that looks at drawn pixels. The tests before that one need no graphics: they share a plain
 * engine, build effects with MakeBurst and step them with Frames or with direct calls to Simulate.
 * The time scale and the random seed are set through static calls, not on the engine, so a test
 * that changes the time scale sets it back to 1 before it ends. The drawing test uses the render
 * fixture instead, advancing the engine and then rendering explicitly.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace engine::test {
namespace {

class RenderParticleTest : public ::testing::Test {
 protected:
  // The build scope stays open until the return, so every setting, playOnAwake included, is
  // written before it closes.
  ParticleSystem* MakeBurst(int count, float lifetime, bool playOnAwake = true) {
    Engine::BuildScope scope(engine_);
    auto* o = engine_.CreateObject("Blood");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->duration = 1.0f;
    ps->loop = false;
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, count}};
    ps->startLifetime = lifetime;
    ps->startSpeed = {5.0f, 10.0f};
    ps->shape = ParticleShape::Circle;
    ps->playOnAwake = playOnAwake;
    return ps;
  }
  // dt is time before scaling: at time scale 0.5 a frame of 0.1 s ages the particles by 0.05 s.
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) engine_.Frame(dt);
  }
  Engine engine_;
};

TEST_F(RenderParticleTest, BurstLivesItsLifetimeInGameTime) {
  struct Case {
    float timeScale;
    int framesUntilGone;  // 0.1 s frames; lifetime 0.5 s
  };
  for (Case c : {Case{1.0f, 5}, Case{0.5f, 10}, Case{0.25f, 20}}) {
    SCOPED_TRACE(c.timeScale);
    Time::SetTimeScale(c.timeScale);
    auto* ps = MakeBurst(12, 0.5f);
    EXPECT_TRUE(ps->isPlaying());
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 12);
    // One frame has already run, so this stops one frame short of the end: 1 + 3 = 4 frames at
    // full speed, age 0.4 s of 0.5 s. The two frames further down pass the end by one, so rounding
    // at the exact boundary cannot decide the result.
    Frames(c.framesUntilGone - 2);
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_TRUE(ps->isPlaying());
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 0);
    // The burst does not repeat without loop, and the effect reports it has finished.
    Frames(int(10 / c.timeScale));
    // 10 / timeScale frames of 0.1 s are 1 s of game time at each scale. With the frames before
    // them, that is past the 1 s duration, when a looping effect would have burst again.
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    engine_.Destroy(&ps->gameObject());
  }
  Time::SetTimeScale(1.0f);
}

TEST_F(RenderParticleTest, AHugeStepOfALoopingEffectEndsAtTheSamePhase) {
  // Whole cycles of float seconds cannot wear a step of 1e38 down one at a time.
  for (float step : {1e38f, 1e9f, 12.25f}) {
    SCOPED_TRACE(step);
    auto* ps = MakeBurst(3, 0.2f);
    ps->loop = true;
    ps->duration = 0.5f;
    ps->Simulate(step);
    EXPECT_TRUE(ps->isPlaying());
    // Six is two bursts of three. A particle lives 0.2 s and a cycle lasts 0.5 s, so bursts of
    // older cycles must be gone.
    EXPECT_LE(ps->particleCount(), 6) << "only the last cycles' particles can be alive";
    engine_.Destroy(&ps->gameObject());
  }
}

TEST_F(RenderParticleTest, NothingMovesOrAgesAtTimeScaleZero) {
  auto* ps = MakeBurst(8, 1.0f);
  Frames(1);
  // Taken by value, to keep the state from before the pause for comparison.
  auto before = ps->particles();
  ASSERT_EQ(before.size(), 8u);
  Time::SetTimeScale(0.0f);
  Frames(30);
  ASSERT_EQ(ps->particles().size(), 8u);
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(ps->particles()[i].position, before[i].position);
    EXPECT_EQ(ps->particles()[i].age, before[i].age);
  }
  Time::SetTimeScale(1.0f);
  Frames(1);
  EXPECT_NE(ps->particles()[0].position, before[0].position);
}

TEST_F(RenderParticleTest, StopEndsEmissionAndIsPlayingLastsUntilTheLastDies) {
  auto* ps = MakeBurst(0, 0.35f);
  ps->loop = true;
  ps->bursts.clear();
  ps->rateOverTime = 20;  // 2 per 0.1 s frame
  Frames(3);
  EXPECT_EQ(ps->particleCount(), 6);
  ps->Stop();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  // The 0.35 s lifetime falls between frame ends. After frame 5 the pair from frame 1 is at least
  // 0.4 s old and gone, while the pair from frame 3 is still alive; two frames later that pair has
  // died too.
  Frames(2);
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_LT(ps->particleCount(), 6);
  Frames(2);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());

  ps->Play();
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 2);
  // With true the live particles go at once, so isPlaying drops without waiting for them to die.
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(RenderParticleTest, PlayOnAwakeAndPooledReuse) {
  auto* idle = MakeBurst(5, 1.0f, false);
  Frames(1);
  EXPECT_FALSE(idle->isPlaying());
  EXPECT_EQ(idle->particleCount(), 0);
  idle->Play();
  Frames(1);
  EXPECT_EQ(idle->particleCount(), 5);

  auto* pooled = MakeBurst(4, 0.2f);
  Frames(12);  // past its 1 s duration
  EXPECT_FALSE(pooled->isPlaying());
  pooled->gameObject().SetActive(false);
  pooled->gameObject().SetActive(true);  // taken from the pool again
  Frames(1);
  EXPECT_EQ(pooled->particleCount(), 4);
}

TEST_F(RenderParticleTest, SpeedMultiplierGravityAndSimulationSpeed) {
  Engine::BuildScope scope(engine_);
  auto* o = engine_.CreateObject("FloatingDust");
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->rateOverTime = 0;
  ps->shape = ParticleShape::Cone;
  ps->angle = 0;
  ps->radius = 0;
  ps->startSpeed = 10;
  ps->startLifetime = 100;
  struct Case {
    float speedMultiplier, simulationSpeed, gravityModifier;
    glm::vec2 after1s;  // straight up at 10 units/s, 10 steps of 0.1 s
  };
  // In the gravity row the steps 1 to 10 add up to 55, times 0.1 s is 5.5, so the height is 10 -
  // 0.981 * 5.5 = 4.60. The exact parabola would give 5.10, outside the tolerance.
  const Case cases[] = {
      {1, 1, 0, {0, 10}},
      {0, 1, 0, {0, 0}},
      {2.5f, 1, 0, {0, 25}},
      {1, 2, 0, {0, 20}},
      // Gravity 9.81 pulls down: velocity after step k is 10 - 0.981 k (explicit steps).
      {1, 1, 1, {0, 10 - 0.981f * 5.5f}},
  };
  for (const auto& c : cases) {
    ps->Clear();
    ps->speedMultiplier = c.speedMultiplier;
    ps->gravityModifier = c.gravityModifier;
    ps->Emit(1);
    // Simulation speed enters here as a longer step: at 2, ten steps of 0.2 s cover 2 s and reach
    // 20 units.
    for (int i = 0; i < 10; ++i) ps->Simulate(0.1f * c.simulationSpeed);
    ASSERT_EQ(ps->particleCount(), 1);
    glm::vec2 p = ps->particles()[0].position;
    glm::vec2 want = c.after1s;
    if (c.simulationSpeed != 1) want = {0, 10 * c.simulationSpeed};
    EXPECT_NEAR(p.x, want.x, 1e-3f);
    EXPECT_NEAR(p.y, want.y, 1e-2f);
  }
}

TEST_F(RenderParticleTest, SameSeedSameParticles) {
  auto run = [&] {
    Random::Seed(42);
    auto* ps = MakeBurst(20, 1.0f);
    Frames(3);
    auto out = ps->particles();
    engine_.Destroy(&ps->gameObject());
    Frames(1);
    return out;
  };
  auto a = run(), b = run();
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
  // Guards against a hollow pass in which all particles share one position.
  EXPECT_NE(a[0].position, a[1].position);
}

using RenderParticleDrawTest = RenderFixture;

TEST_F(RenderParticleDrawTest, ParticlesAreDrawnWithColourOverLifetime) {
  PixelCamera();
  // Held by pointer so that it can be closed by hand before the first frame, once the settings are
  // in place.
  Engine::BuildScope* scope = new Engine::BuildScope(*engine_);
  auto* o = engine_->CreateObject("Smoke");
  o->transform.localPosition = {500, 500, 0};
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->rateOverTime = 0;
  ps->bursts = {{0.0f, 1}};
  ps->loop = false;
  ps->shape = ParticleShape::Point;
  ps->startSpeed = 0;
  ps->startSize = 100;
  ps->startLifetime = 1;
  ps->startColor = Color::Green();
  ps->colorOverLifetime = true;
  ps->colorStart = Color::White();
  ps->colorEnd = Color::White().WithAlpha(0);
  delete scope;
  engine_->Frame(0.01f);
  render_->RenderFrame();
  EXPECT_TRUE(Near(At(500, 500), Color::Green(), 20));
  EXPECT_TRUE(Near(At(560, 500), Color::Black()));
  // 0.01 + 0.49 s is half of the 1 s life: alpha has gone from 1 to 0.5, and green over black
  // reads 0.5.
  engine_->Frame(0.49f);  // half its life: half faded
  render_->RenderFrame();
  EXPECT_TRUE(Near(At(500, 500), Color(0, 0.5f, 0), 20));
}

}  // namespace
}  // namespace engine::test
