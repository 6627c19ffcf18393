/*
 * Checks what the player sees around the fight: camera fit and shake, scrolling layers, sky and
 * sun, vignette, blur and floating texts. Plain calculations are tested as static functions with
 * tables of numbers, the shake on a bare camera, and the rest on the loaded game screen. Screen
 * tests load first, step a frame so the scene can settle, and start the run where movement or the
 * countdown matters. Time is driven by hand through steps and the time scale, which is what makes
 * exact distances and angles possible.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/anim/AnimatorSystem.h"
#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/PrefStorage.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/effects/AnimatedTexture.h"
#include "game/effects/CameraDeathEffect.h"
#include "game/effects/CameraShake.h"
#include "game/effects/CameraZoom.h"
#include "game/effects/DamageText.h"
#include "game/effects/DamageTextController.h"
#include "game/effects/DepthOfFieldEffect.h"
#include "game/effects/SunLight.h"
#include "game/effects/TiledBackground.h"
#include "game/effects/TimeOfDay.h"
#include "game/player/DestroyByEnemy.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/records/RunData.h"
#include "game/records/StatsData.h"
#include "game/run/GameManager.h"
#include "game/run/RunHud.h"
#include "game/scenes/GameScreen.h"
#include "game/util/Manager.h"
#include "game/world/SceneObjectUtil.h"
#include "support/GameFixture.h"

namespace zanshin {
namespace {

using engine::SceneObject;
using engine::Time;

// ------------------------------------------------------------------ camera fit

struct FitCase {
  // The lower-case pair is the area to show in world units, the upper-case pair the screen in
  // pixels. The second row holds the expected half-heights of the three fits.
  float w, h, W, H;
  float horizontal, vertical, entire;
};

TEST(CameraFit, HalfHeightsForScreenAspectsAndAreas) {
  // The horizontal fit divides half the area's width by the screen's aspect: 20 / (1920/1080) =
  // 11.25. The vertical fit is half the area's height, here 10. The entire fit is the larger of
  // the two, so nothing of the area is cut off.
  const FitCase cases[] = {
      {40, 20, 1920, 1080, 11.25f, 10.0f, 11.25f},          // 2:1 area on 16:9: the width decides
      {40, 20, 1440, 1080, 15.0f, 10.0f, 15.0f},            // 4:3
      {40, 20, 2520, 1080, 8.5714f, 10.0f, 10.0f},          // 21:9: the entire fit takes the height
      {40, 20, 2160, 1080, 10.0f, 10.0f, 10.0f},            // same aspect as the area
      {284.44f, 160, 1920, 1080, 80.0f, 80.0f, 80.0f},      // the game's play area
      {355.56f, 200, 1920, 1080, 100.0f, 100.0f, 100.0f},   // and the wider one
      {284.44f, 160, 1080, 2340, 308.14f, 80.0f, 308.14f},  // a phone held upright
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " on " << c.W << "x" << c.H);
    EXPECT_NEAR(CameraZoom::HorizontalHalfHeight(c.w, c.h, c.W, c.H), c.horizontal, 0.01f);
    EXPECT_NEAR(CameraZoom::VerticalHalfHeight(c.w, c.h, c.W, c.H), c.vertical, 0.01f);
    EXPECT_NEAR(CameraZoom::EntireHalfHeight(c.w, c.h, c.W, c.H), c.entire, 0.01f);
  }
  EXPECT_EQ(CameraZoom::HorizontalHalfHeight(0, 0, 1920, 1080), 0.0f) << "an empty area gives no size";
}

// ------------------------------------------------------------------ a bare camera

struct ShakeTest : testing::GameFixture {
  CameraShake* shake = nullptr;
  engine::Camera* cam = nullptr;
  // The base fixture has already built the engine when this body runs, so the objects can be made
  // here. The engine owns them, and the two pointers are only for looking.
  ShakeTest() {
    SceneObject* o = engine.CreateObject("Main Camera");
    o->SetTag("MainCamera");
    cam = o->AddComponent<engine::Camera>();
    shake = o->AddComponent<CameraShake>();
  }
};

TEST_F(ShakeTest, DecaysLinearlyToExactlyZero) {
  // With frames of 1/80 s, ten frames make 0.125 s, half of the 0.25 s shake, so the gain falls
  // from 2 to 1. Eleven more bring it to 0.2625 s, one frame past the end, which leaves room for
  // rounding.
  const float dt = 1.0f / 80.0f;
  shake->Shake(2.0f, 0.25f);
  EXPECT_EQ(shake->perlin.amplitudeGain, 2.0f);
  Step(10, dt);  // 0.125 s
  EXPECT_NEAR(shake->perlin.amplitudeGain, 1.0f, 1e-4f);
  EXPECT_GT(glm::length(cam->shakeOffset), 0.0f) << "the view moves while the shake runs";
  // Each axis is bounded by the current gain, now 1, times unitsPerGain.
  EXPECT_LE(std::abs(cam->shakeOffset.x), 1.0f * shake->unitsPerGain + 1e-4f);
  EXPECT_LE(std::abs(cam->shakeOffset.y), 1.0f * shake->unitsPerGain + 1e-4f);
  Step(11, dt);
  EXPECT_EQ(shake->perlin.amplitudeGain, 0.0f);
  EXPECT_EQ(cam->shakeOffset, glm::vec2(0.0f)) << "the view comes to rest exactly";
  Step(5, dt);
  EXPECT_EQ(shake->perlin.amplitudeGain, 0.0f) << "never below zero";
}

TEST_F(ShakeTest, HoldsStillAtTimeScaleZero) {
  shake->Shake(2.0f, 0.25f);
  Step(3);
  const float gain = shake->perlin.amplitudeGain;
  const glm::vec2 offset = cam->shakeOffset;
  Time::SetTimeScale(0.0f);
  // Thirty frames are about half a second, longer than the whole shake, so a shake running on real
  // time would have ended here.
  Step(30);
  EXPECT_EQ(shake->perlin.amplitudeGain, gain);
  EXPECT_EQ(cam->shakeOffset, offset);
  Time::SetTimeScale(1.0f);
  Step(30);
  EXPECT_EQ(shake->perlin.amplitudeGain, 0.0f);
}

TEST_F(ShakeTest, ANewShakeReplacesTheRunningOne) {
  const float dt = 1.0f / 80.0f;
  shake->Shake(2.0f, 0.25f);
  Step(10, dt);
  // Comes when the first shake is down to a gain of 1. The new one starts at its full 3, not at a
  // sum, and runs for its own 0.5 s.
  shake->Shake(3.0f, 0.5f);
  EXPECT_EQ(shake->perlin.amplitudeGain, 3.0f);
  Step(20, dt);  // half of the new shake
  EXPECT_NEAR(shake->perlin.amplitudeGain, 1.5f, 1e-4f);
  EXPECT_NEAR(shake->timer, 0.25f, 1e-4f);
}

TEST_F(ShakeTest, ReadsTheVibrationPreferenceWhenEnabled) {
  EXPECT_TRUE(shake->isVibrateEnabled) << "absent counts as on";
  engine::Storage::Prefs().SetInt("Vibration", 0);
  // The preference is read when the component is enabled, so the object is switched off and on to
  // have the new value picked up.
  shake->gameObject().SetActive(false);
  shake->gameObject().SetActive(true);
  EXPECT_FALSE(shake->isVibrateEnabled);
}

TEST(CameraShakeNoise, SmoothAndBounded) {
  // Neighbouring samples are 0.01 apart and may differ by less than 0.05, which limits how fast
  // the view can swing.
  for (float t = 0.0f; t < 20.0f; t += 0.01f) {
    float v = CameraShake::Noise(t, 1234u);
    ASSERT_LE(std::abs(v), 1.0f);
    ASSERT_LT(std::abs(CameraShake::Noise(t + 0.01f, 1234u) - v), 0.05f) << "no jumps at t=" << t;
  }
  // The same arguments must give the same value, so the noise keeps no state between calls.
  EXPECT_EQ(CameraShake::Noise(3.3f, 7u), CameraShake::Noise(3.3f, 7u));
}

// ------------------------------------------------------------------ tiled background

TEST(TiledBackgroundTiles, WholeTilesCoverTheScreen) {
  // The count is the screen length over scale times tile size, rounded up: 1080 / (3 * 32) = 11.25
  // gives 12. An exact fit stays as it is, 1920 / 32 = 60, and one pixel more needs a 61st tile.
  EXPECT_EQ(TiledBackground::TilesFor(1080, 3, 32), 12.0f);
  EXPECT_EQ(TiledBackground::TilesFor(1920, 1, 32), 60.0f);
  EXPECT_EQ(TiledBackground::TilesFor(1921, 1, 32), 61.0f);
  EXPECT_EQ(TiledBackground::TilesFor(1080, 0, 32), 1.0f) << "no scale: one tile, never a division by zero";
}

TEST(Vignette, IntensityRules) {
  struct Case {
    bool live, dead;
    float remaining, expected;
  };
  // While the run is live and the player is not dead, the intensity is 1 - remaining / span, held
  // between 0 and 1. With a span of 5, 1 second left gives 0.8, 7 seconds give 0 and -1 gives 1.
  // In the other states it is 0 whatever the time.
  const Case cases[] = {
      {true, false, 2.5f, 0.5f},  {true, false, 5.0f, 0.0f},  {true, false, 7.0f, 0.0f},
      {true, false, 0.0f, 1.0f},  {true, false, -1.0f, 1.0f}, {true, false, 1.0f, 0.8f},
      {false, false, 2.5f, 0.0f}, {true, true, 2.5f, 0.0f},   {false, true, 0.0f, 0.0f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(CameraDeathEffect::IntensityFor(c.live, c.dead, c.remaining, 5.0f), c.expected, 1e-5f)
        << "live " << c.live << " dead " << c.dead << " t " << c.remaining;
  EXPECT_EQ(CameraDeathEffect::IntensityFor(true, false, 0.0f, 0.0f), 0.0f) << "no span, no vignette";
}

// ------------------------------------------------------------------ the game screen

struct ScreenTest : testing::GameFixture {
  GameManager* gm = nullptr;

  // The animator system is one shared object that outlives each test's engine. It is added here
  // and taken out in the destructor, while the base's engine still exists.
  ScreenTest() { engine.AddSystem(&engine::AnimatorSystem::Get()); }
  ~ScreenTest() override { engine.RemoveSystem(&engine::AnimatorSystem::Get()); }

  // The tutorial keeps the run from starting on its own.
  void Load() {
    gm = LoadGameScreen(true);
    ASSERT_NE(gm, nullptr);
  }
  // Needs Load first, because it clicks a button of the loaded screen. It leaves a started run at
  // normal speed, so callers can set their own time scale from there.
  void StartRun() {
    ASSERT_TRUE(engine::ClickObjectByName(engine, "StartGame"));
    Step(2);
    ASSERT_TRUE(GameManager::gameStarted);
    StepSeconds(1.5);  // past the start's time-scale ramp
    Time::SetTimeScale(1.0f);
  }
  // Gives null both when the object is missing and when it has no scroller.
  AnimatedTexture* Scroller(const std::string& name) {
    SceneObject* o = engine.Find(name);
    return o ? o->GetComponent<AnimatedTexture>() : nullptr;
  }
  // Samples a full turn of the sky of the loaded screen (see the test below).
  void CheckSkyPaths();
  // The layers come first and the ground last, in the same order on each call. Tests that compare
  // positions from two calls by index depend on this.
  std::vector<AnimatedTexture*> AllScrollers() {
    std::vector<AnimatedTexture*> out;
    for (auto& b : GameManager::backgrounds) out.push_back(b->GetComponent<AnimatedTexture>());
    out.push_back(Scroller("Background_PlayerGround"));
    return out;
  }
};

TEST_F(ScreenTest, SceneContract) {
  Load();
  Step(1);
  ASSERT_NE(engine.FindWithTag("MainCamera"), nullptr);
  EXPECT_EQ(engine.FindWithTag("MainCamera")->name, "Main Camera");
  EXPECT_EQ(GameManager::backgrounds.size(), 3u);
  for (auto& b : GameManager::backgrounds) {
    EXPECT_NE(b->GetComponent<AnimatedTexture>(), nullptr) << b->name;
    EXPECT_NE(b->GetComponent<engine::SpriteRenderer>(), nullptr) << b->name;
  }
  EXPECT_NE(Scroller("Background_PlayerGround"), nullptr);
  EXPECT_NE(engine.FindWithTag("Background_PlayerGround"), nullptr);
  EXPECT_NE(engine.FindWithTag("PlayerGround"), nullptr);
  EXPECT_EQ(engine.Find("PlayerGround")->tag(), "PlayerGround");
  EXPECT_TRUE(gm->timeOfDay);
  EXPECT_TRUE(gm->dustParticles) << "the run controller finds the dust on its first frame";
  EXPECT_NE(Manager<DepthOfFieldEffect>(), nullptr);
  EXPECT_NE(Manager<CameraShake>(), nullptr);
  EXPECT_NE(DamageTextController::canvas.get(), nullptr);
  EXPECT_NE(DamageTextController::popupText, nullptr);
  EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, 80.0f) << "the play area fills 16:9 at half-height 80";
}

TEST_F(ScreenTest, EightMirrorWidensTheView) {
  float plainY = 0.0f;
  {
    // A first load without the mirror records the plain height. The screen is then loaded afresh,
    // so the second reading does not start from a view that has already settled.
    Load();
    Step(1);
    plainY = Scroller("Background_FarMountains")->transform().position().y;
  }
  Load();
  // Set before the first frame after loading, and the step below is what applies it to camera,
  // layers and sky.
  gm->isEightMirrorEquipped = true;
  Step(1);
  EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, 100.0f);
  for (auto* s : AllScrollers()) {
    // The start height has to move with the layer, otherwise a return to startPosition would drop
    // it back to the plain view's height.
    EXPECT_FLOAT_EQ(s->startPosition.y, s->transform().position().y);
  }
  EXPECT_FLOAT_EQ(Scroller("Background_FarMountains")->transform().position().y, plainY + 15.0f);
  EXPECT_EQ(gm->timeOfDay->transform.localScale, glm::vec3(550.0f, 550.0f, 3.5f));
  EXPECT_EQ(engine.FindWithTag("FloatingDust")->transform.localScale, glm::vec3(27.0f, 25.0f, 1.0f));
}

TEST_F(ScreenTest, LayersStillUntilTheRunStartsThenFollowSprintAndTigerSense) {
  Load();
  Step(30);
  AnimatedTexture* ground = Scroller("Background_PlayerGround");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->transform().position(), ground->startPosition) << "still before the run";
  StartRun();
  auto* pam = gm->player->GetComponent<PlayerAnimationManager>();
  ASSERT_NE(pam, nullptr);
  gm->isKeyboardAllowed = false;  // the sprint button drives the sprint

  struct Case {
    const char* what;
    bool sprint, paused;
    float tiger, timeScale, factor;
  };
  // The factor is the product of the parts: 2 for sprinting, the tiger sense multiplier and the
  // time scale. Sprinting under tiger sense gives 2 * 0.5 = 1, the plain speed. A paused layer
  // stands still whatever the others say.
  const Case cases[] = {
      {"running", false, false, 1.0f, 1.0f, 1.0f},       {"sprinting", true, false, 1.0f, 1.0f, 2.0f},
      {"tiger sense", false, false, 0.5f, 1.0f, 0.5f},   {"both", true, false, 0.5f, 1.0f, 1.0f},
      {"slow motion", false, false, 1.0f, 0.25f, 0.25f}, {"frozen", false, false, 1.0f, 0.0f, 0.0f},
      {"paused", true, true, 1.0f, 1.0f, 0.0f},
  };
  const float dt = 1.0f / 64.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The sprint button held (or let go), seen by the player's next frame.
    pam->isSprintButtonPressed = c.sprint;
    // This frame still runs at the previous case's time scale. The last case therefore presses
    // sprint while time is frozen, and the player must notice it all the same.
    Step(1, dt);
    ASSERT_EQ(pam->isSprinting, c.sprint);
    Time::SetTimeScale(c.timeScale);
    for (auto* s : AllScrollers()) {
      s->tigerSenseMult = c.tiger;
      s->isPaused = c.paused;
      // Away from the wrap point, so the distance is the plain travel.
      s->transform().SetPosition(s->startPosition);
    }
    std::vector<float> before;
    for (auto* s : AllScrollers()) before.push_back(s->transform().position().x);
    // Four frames of 1/64 s make 0.0625 s. Layers move left, so the distance is the old x minus
    // the new one.
    Step(4, dt);
    auto all = AllScrollers();
    for (size_t i = 0; i < all.size(); ++i)
      EXPECT_NEAR(before[i] - all[i]->transform().position().x, all[i]->speed.x * c.factor * 4 * dt, 1e-3f)
          << all[i]->gameObject().name;
  }
}

TEST_F(ScreenTest, LayersWrapWithoutAGap) {
  Load();
  StartRun();
  gm->isKeyboardAllowed = false;
  gm->player->GetComponent<PlayerAnimationManager>()->isSprintButtonPressed = true;
  // The widest view (half-height 100 at 16:9), whatever the layer's phase.
  const float half = 100.0f * 16.0f / 9.0f;
  int wraps = 0;
  std::vector<float> last;
  for (auto* s : AllScrollers()) last.push_back(s->transform().position().x);
  // 2400 frames, or 40 s at 60 frames a second. The coverage of the view is checked after each of
  // them, since a gap could show for a single frame.
  for (int f = 0; f < 60 * 40; ++f) {
    Step(1);
    auto all = AllScrollers();
    for (size_t i = 0; i < all.size(); ++i) {
      AnimatedTexture* s = all[i];
      const engine::Bounds b = s->GetComponent<engine::SpriteRenderer>()->bounds();
      glm::vec2 span{b.min().x, b.max().x};
      ASSERT_LE(span.x, -half) << s->gameObject().name << " frame " << f;
      ASSERT_GE(span.y, half) << s->gameObject().name << " frame " << f;
      float x = s->transform().position().x;
      // Layers travel left, so an x that grew since the last frame means the layer has jumped
      // back.
      if (x > last[i]) {
        ++wraps;
        // Jumped back after just over one picture's width.
        EXPECT_GE(s->startPosition.x - last[i], s->repeatWidth);
        // The overshoot past one width is at most one frame of sprinting travel, plus a little for
        // rounding. More would mean the layer wrapped late.
        EXPECT_LT(s->startPosition.x - last[i], s->repeatWidth + s->speed.x * s->sprintMult / 60.0f + 1e-3f);
      }
      last[i] = x;
    }
  }
  EXPECT_GE(wraps, 4) << "the ground and the near layer wrap several times in 40 s of sprinting";
}

TEST_F(ScreenTest, SkyAndSunTurnTogetherOnGameTime) {
  Load();
  Step(1);
  auto* tod = gm->timeOfDay->GetComponent<TimeOfDay>();
  auto* sun = engine.Find("SunLight")->GetComponent<SunLight>();
  ASSERT_NE(tod, nullptr);
  ASSERT_NE(sun, nullptr);
  // Only the sky's speed is set, and the light has to follow it. At 2 degrees a second, 10 s give
  // 20 degrees, the stop adds nothing, and 10 s at half speed add 10 more.
  tod->speed = 2.0f;
  const float sky0 = gm->timeOfDay->transform.localRotation, sun0 = sun->rotationX;
  StepSeconds(10.0);
  EXPECT_NEAR(gm->timeOfDay->transform.localRotation - sky0, 20.0f, 0.01f);
  EXPECT_NEAR(sun->rotationX - sun0, 20.0f, 0.01f) << "the light sweeps in step with the sky";
  Time::SetTimeScale(0.0f);
  StepSeconds(5.0);
  EXPECT_NEAR(gm->timeOfDay->transform.localRotation - sky0, 20.0f, 0.01f) << "stopped with game time";
  Time::SetTimeScale(0.5f);
  StepSeconds(10.0);
  EXPECT_NEAR(sun->rotationX - sun0, 30.0f, 0.01f);
  // The sun rides the disc.
  SceneObject* disc = gm->timeOfDay.get();
  SceneObject* body = disc->transform.Find("Sun") ? &disc->transform.Find("Sun")->gameObject() : nullptr;
  ASSERT_NE(body, nullptr);
  EXPECT_NEAR(body->transform.rotation(), disc->transform.rotation(), 1e-3f);
}

// A full turn of the sky, sampled every 5 degrees: while the moon is up it stays inside
// the view and clear of the score plate (translucent: a moon behind it looks like a
// smudge), and the sun goes down on the left, behind the ninja, so the dusk glows there.
TEST_F(ScreenTest, MoonAndSunKeepTheirPathsThroughAFullTurn) {
  for (bool mirror : {false, true}) {
    SCOPED_TRACE(mirror ? "with the Eight Mirror's wider view" : "plain view");
    // Loaded again for each view, so both turns begin from the same sky and the mirror is applied
    // on a first frame.
    Load();
    gm->isEightMirrorEquipped = mirror;
    Step(1);
    CheckSkyPaths();
  }
}

void ScreenTest::CheckSkyPaths() {
  auto* cam = engine::Camera::main();
  // The plate is reached through the display: the tutorial hides it until it closes.
  ASSERT_TRUE(gm->hud && gm->hud->scoreText);
  SceneObject* plate = gm->hud->scoreText->gameObject().parent();
  ASSERT_NE(cam, nullptr);
  ASSERT_NE(plate, nullptr);
  auto* rt = plate->GetComponent<engine::RectTransform>();
  ASSERT_NE(rt, nullptr);
  ASSERT_NE(rt->canvas(), nullptr);
  // The plate in world units, through the fractions of the view both share.
  const glm::vec2 canvas = rt->canvas()->canvasSize(), lo = cam->viewMin(), hi = cam->viewMax();
  const engine::RectF r = rt->worldRect();
  // The plate's rectangle is in canvas units. Dividing by the canvas size gives a fraction of the
  // view, which is then scaled to world units. In a view from -80 to 80, an edge at 0.9 of the
  // canvas height lies at -80 + 0.9 * 160 = 64.
  const glm::vec2 plateMin = lo + (hi - lo) * glm::vec2(r.x, r.y) / canvas;
  const glm::vec2 plateMax = lo + (hi - lo) * glm::vec2(r.x + r.w, r.y + r.h) / canvas;
  // Makes sure the plate reaches into the view. Above it, the overlap check further down could not
  // fail.
  ASSERT_LT(plateMin.y, hi.y);

  SceneObject* disc = gm->timeOfDay.get();
  ASSERT_NE(disc, nullptr);
  auto* moon = disc->transform.Find("Moon");
  auto* sun = disc->transform.Find("Sun");
  ASSERT_NE(moon, nullptr);
  ASSERT_NE(sun, nullptr);
  auto* tod = disc->GetComponent<TimeOfDay>();
  // At 5 degrees a second, with a second between samples, the 72 samples make exactly one turn of
  // 360 degrees.
  tod->speed = 5.0f;
  // The height taken as the horizon: the moon counts as up above it, and the sun sets when it
  // sinks past it.
  constexpr float kGroundTop = -50.0f;
  int moonUp = 0;
  float sunPrevY = sun->position().y;
  const float sunStartX = sun->position().x;
  float sunSetX = 0.0f;
  bool sunSet = false;
  for (int i = 0; i < 72; ++i) {
    StepSeconds(1.0);
    const glm::vec2 m(moon->position());
    const float radius = 0.5f * moon->lossyScale().x;  // the sprite with its glow
    if (m.y > kGroundTop) {
      ++moonUp;
      SCOPED_TRACE("moon at " + std::to_string(m.x) + ", " + std::to_string(m.y));
      EXPECT_LE(m.y + radius, hi.y) << "clipped at the top of the view";
      // The plate's top edge is left out on purpose, so a moon in the strip above the plate counts
      // as a hit too.
      const bool underPlate = m.x + radius > plateMin.x && m.x - radius < plateMax.x && m.y + radius > plateMin.y;
      EXPECT_FALSE(underPlate) << "behind the score plate";
    }
    const float sy = sun->position().y;
    // Takes the first crossing from above to below. A sun that starts under the horizon must rise
    // before it can set.
    if (!sunSet && sunPrevY >= kGroundTop && sy < kGroundTop) {
      sunSet = true;
      sunSetX = sun->position().x;
    }
    sunPrevY = sy;
  }
  EXPECT_GE(moonUp, 18) << "the moon is up for at least a quarter of the turn";
  ASSERT_TRUE(sunSet);
  EXPECT_LT(sunStartX, -40.0f);
  EXPECT_LT(sunSetX, -40.0f) << "the sun goes down on the left, where the ninja stands";
}

TEST_F(ScreenTest, VignetteFollowsTheCountdownWhileThePlayerLives) {
  Load();
  StartRun();
  auto* fx = Manager<CameraDeathEffect>();
  ASSERT_NE(fx, nullptr);
  // Far more than the 5 s over which the vignette builds up, so it must still be off.
  gm->timeRemaining = 20.0f;
  Step(1);
  EXPECT_EQ(fx->vignetteEffect->intensity, 0.0f);
  gm->timeRemaining = 2.5f;
  Step(1);
  // The step has already counted the time down a little, so the exact check uses the time now
  // left. The looser one below confirms that this is still close to half.
  EXPECT_NEAR(fx->vignetteEffect->intensity, 1.0f - gm->timeRemaining / 5.0f, 1e-5f);
  EXPECT_NEAR(fx->vignetteEffect->intensity, 0.5f, 0.01f);
  // The flag is set by hand and cleared again, so the effect of the death alone is seen while the
  // run stays live.
  gm->player->GetComponent<DestroyByEnemy>()->isPlayerDead = true;
  Step(1);
  EXPECT_EQ(fx->vignetteEffect->intensity, 0.0f) << "off the moment the player dies";
  gm->player->GetComponent<DestroyByEnemy>()->isPlayerDead = false;
  Step(1);
  EXPECT_GT(fx->vignetteEffect->intensity, 0.0f);
  gm->OnPlayerKilled();
  Step(1);
  EXPECT_EQ(fx->vignetteEffect->intensity, 0.0f) << "off when the run is not live";
  // Puts the run back by hand after the kill, to show that the vignette returns with the live
  // state.
  gm->timeRemaining = 2.5f;
  GameManager::gameStarted = true;
  Step(1);
  EXPECT_GT(fx->vignetteEffect->intensity, 0.0f);
}

TEST_F(ScreenTest, BlurSwitchAndNoLeftoverAfterTheScreen) {
  Load();
  Step(1);
  auto* dof = Manager<DepthOfFieldEffect>();
  ASSERT_NE(dof, nullptr);
  // Kept because the component goes away with its scene, while the profile is still read after the
  // change.
  engine::PostEffects* profile = dof->profile;
  Manager<CameraDeathEffect>()->vignetteEffect->intensity = 0.7f;
  dof->SetDepthEffect(true);
  EXPECT_TRUE(profile->depthOfField.enabled);
  dof->SetDepthEffect(false);
  EXPECT_FALSE(profile->depthOfField.enabled);
  // Switched on again so that leaving the screen has a blur to clear, along with the vignette set
  // above.
  dof->SetDepthEffect(true);
  engine.RegisterScene("Empty", [] {});
  engine.LoadSceneNow("Empty");
  EXPECT_FALSE(profile->depthOfField.enabled) << "the next screen is not blurred";
  EXPECT_EQ(profile->vignette.intensity, 0.0f) << "nor darkened";
}

TEST_F(ScreenTest, DamageTextsAreOffsetTracedAndReturnedToThePool) {
  Load();
  Step(1);
  const glm::vec3 at{20.0f, -30.0f, 0.0f};
  DamageText* a = DamageTextController::CreateDamageText("Dodged", 100, at);
  DamageText* b = DamageTextController::CreateDamageText("Dodged", 100, at);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(a, b);
  const float r = DamageTextController::offsetRange;
  for (DamageText* t : {a, b}) {
    EXPECT_LE(std::abs(t->worldPosition.x - at.x), r);
    EXPECT_LE(std::abs(t->worldPosition.y - at.y), r);
    EXPECT_EQ(t->damageText->text, "Dodged") << "the word, never the points";
    EXPECT_EQ(t->gameObject().parent(), DamageTextController::canvas.get());
  }
  EXPECT_NE(a->worldPosition, b->worldPosition) << "texts at one place do not sit on top of each other";
  EXPECT_EQ(Events("text", "text", "Dodged").size(), 2u);
  EXPECT_TRUE(Events("text", "text", "100").empty());

  // This overload has no word, so the number itself becomes the text, unlike the two calls above.
  DamageText* c = DamageTextController::CreateDamageText(500, at);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Events("text", "text", "500").size(), 1u);

  // Back to the pool after one play, then taken again and played from the start.
  const float life = a->lifetime;
  ASSERT_GT(life, 0.2f);
  // One lifetime is enough to send all three back. They are switched off and not destroyed, so the
  // old pointers can still be compared with the next text.
  StepSeconds(life);
  for (DamageText* t : {a, b, c}) EXPECT_FALSE(t->gameObject().activeSelf()) << "returned after its animation";
  DamageText* again = DamageTextController::CreateDamageText("Saved", 50, at);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->gameObject().activeSelf());
  EXPECT_TRUE(again == a || again == b || again == c) << "a pooled copy, not a new one";
  EXPECT_EQ(again->damageText->text, "Saved");
  Step(2);
  // Two frames in, the text has hardly risen. A copy that kept its old state would still stand at
  // the height where its last play ended.
  EXPECT_LT(again->rise, 3.0f) << "the animation starts over";
  EXPECT_FLOAT_EQ(again->lifetime, life);
  StepSeconds(life);
  EXPECT_FALSE(again->gameObject().activeSelf()) << "and goes back after the same time";
}

TEST_F(ScreenTest, DamageTextWithoutTemplateIsOnlyTraced) {
  // The controller's state is static and not tied to one engine, so it is set up again here, with
  // no screen loaded to supply a template. The call then gives null but still leaves its trace
  // event.
  DamageTextController::Initialize();  // nothing registered in this engine
  EXPECT_EQ(DamageTextController::CreateDamageText("Perfect", 0, {0, 0, 0}), nullptr);
  EXPECT_EQ(Events("text", "text", "Perfect").size(), 1u);
}

}  // namespace
}  // namespace zanshin
