// The death menu and resurrection, the pause menu, the application pause and the
// desktop's pause keys and focus notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/effects/TransitionManager.h"
#include "game/enemies/Warning.h"
#include "game/player/DestroyByEnemy.h"
#include "game/records/StatsData.h"
#include "game/run/AssitModeManager.h"
#include "game/run/DeathMenu.h"
#include "game/run/PauseMenu.h"
#include "game/run/RunHud.h"
#include "game/scenes/WorldTemplates.h"
#include "game/services/AdsManager.h"
#include "game/shared/GameStatics.h"
#include "game/strike/RingShrink.h"
#include "game/util/Manager.h"
#include "support/StrikeFixture.h"

namespace zanshin {
namespace {

struct DeathAndPauseTest : testing::StrikeFixture {
  // A fresh screen: no pause left from the last case, no screen change still pending.
  void Fresh(int difficulty = 1) {
    GameStatics::Reset();
    if (auto* tm = Manager<TransitionManager>()) {
      tm->StopAllRoutines();
      tm->loadingScene.clear();
      // A wipe stopped half-way leaves its blocker over the screen.
      if (auto* b = tm->transitionBlocker.get()) b->SetActive(false);
    }
    StartQuietRun(difficulty);
  }
  DestroyByEnemy* Death() { return gm->player->GetComponent<DestroyByEnemy>(); }
  // Kills the ninja with a walker and plays the death through to its menu.
  void Die() {
    glm::vec3 at = gm->player->transform.position();
    SceneObjectUtil::Instantiate(EnemyTemplate("Assassin_Walk"), {at.x + 2.0f, -50.0f, 0.0f});
    Step(3);
    ASSERT_TRUE(Death()->isPlayerDead);
    StepSeconds(Death()->deathAnimation / Death()->deathAnimationSpeed + 0.2);
  }
  bool Shown(const char* name) {
    engine::SceneObject* o = engine.Find(name);
    return o && o->activeInHierarchy();
  }
  bool Click(const char* name) { return engine::ClickObjectByName(engine, name); }
  // The state dump without what a pause itself changes.
  nlohmann::json Dump() {
    nlohmann::json s = nlohmann::json::object();
    engine.WriteState(s);
    for (const char* k : {"PauseMenu", "SoundManager", "TransitionManager", "AbilityUIController"}) s.erase(k);
    s["GameManager"].erase("prevTimeScale");
    s["GameManager"].erase("appPauseFlag");
    return s;
  }
};

// Which buttons a death menu offers, by the run's free resurrection, the counter and
// its threshold: after the free one, the gift only once the counter passes the threshold.
TEST_F(DeathAndPauseTest, DeathMenuOffers) {
  struct Row {
    bool usedResurrect;
    int counterBefore;
    int threshold;
    bool resurrect, gift, endsAtOnce;
  } rows[] = {
      {false, 0, 3, true, false, false},  // the first death of a run
      {false, 7, 3, true, false, false},  // the counter does not matter before the free one
      {true, 0, 3, false, false, true},   // reaches 1
      {true, 1, 3, false, false, true},   // reaches 2, threshold 3: the run ends
      {true, 2, 3, false, false, true},   // reaches 3: still not past the threshold
      {true, 3, 3, false, true, false},   // reaches 4: the gift is offered
      {true, 9, 3, false, true, false},   // far past it
      {true, 0, 0, false, true, false},   // threshold 0: every death menu after the free one
      {true, 4, 5, false, false, true},   // reaches 5 of 5: not yet
      {true, 5, 5, false, true, false},   // reaches 6
      {true, -3, 0, false, false, true},  // a counter below zero counts up to it first
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.usedResurrect) + " " + std::to_string(r.counterBefore) + " of " +
                 std::to_string(r.threshold));
    Fresh();
    AdsManager* ads = Manager<AdsManager>();
    ASSERT_NE(ads, nullptr);
    ads->deathCounter = r.counterBefore;
    ads->deathCounterThreshold = r.threshold;
    gm->hasUsedResurrect = r.usedResurrect;
    Die();
    Step(2);
    EXPECT_EQ(ads->deathCounter, r.counterBefore + 1);
    EXPECT_EQ(Shown("Resurrect"), r.resurrect);
    EXPECT_EQ(Shown("ResurrectGift"), r.gift);
    EXPECT_EQ(Shown("Die"), !r.endsAtOnce);
    EXPECT_EQ(Manager<TransitionManager>()->loadingScene, r.endsAtOnce ? "ResultsScreen" : "");
    if (r.endsAtOnce) {
      EXPECT_FALSE(gm->player) << "the run is over";
      EXPECT_FALSE(GameRun::gameStarted);
    }
  }
}

TEST_F(DeathAndPauseTest, ResurrectionKeepsTheScoreAndRestartsTheCountdown) {
  Fresh();
  gm->runScore.score = 1234;
  gm->runScore.scoreNoResurrect = 1234;
  gm->runScore.currStreakMult = 3;
  gm->timeRemaining = 12.0f;
  const int64_t before = StatsData::Instance()->resurrections;
  Die();
  Step(2);
  ASSERT_TRUE(Shown("Resurrect"));
  ASSERT_TRUE(Click("Resurrect"));
  EXPECT_TRUE(Logged("Staring Resurrection"));
  EXPECT_FALSE(Shown("Resurrect")) << "the buttons go at once";
  StepSeconds(1.5);  // the rise takes a third of the state's length, in real time
  EXPECT_TRUE(GameRun::gameStarted);
  EXPECT_TRUE(gm->hasUsedResurrect);
  EXPECT_FALSE(Death()->isPlayerDead);
  EXPECT_FALSE(gm->deathMenu->activeSelf());
  EXPECT_EQ(gm->runScore.score, 1234);
  EXPECT_EQ(gm->runScore.scoreNoResurrect, 0);
  EXPECT_EQ(gm->runScore.currStreakMult, 1);
  EXPECT_NEAR(gm->timeRemaining, gm->runClock.timeStart, 1.6f) << "a full countdown";
  EXPECT_EQ(StatsData::Instance()->resurrections, before + 1);
  EXPECT_TRUE(gm->pauseButton->activeSelf());

  // The gift resets the counter; giving up leaves it.
  gm->hasUsedResurrect = true;
  Manager<AdsManager>()->deathCounter = 3;
  Die();
  Step(2);
  ASSERT_TRUE(Shown("ResurrectGift"));
  ASSERT_TRUE(Click("ResurrectGift"));
  EXPECT_EQ(Manager<AdsManager>()->deathCounter, 0);
  StepSeconds(1.5);
  EXPECT_TRUE(GameRun::gameStarted);
  Manager<AdsManager>()->deathCounter = 3;
  Die();
  Step(2);
  ASSERT_TRUE(Click("Die"));
  EXPECT_EQ(Manager<AdsManager>()->deathCounter, 4);
  EXPECT_EQ(Manager<TransitionManager>()->loadingScene, "ResultsScreen");
}

// A run is told it ended once, however it ends: by a death and a give-up, by a death
// with no resurrection left, or by quitting from the pause menu.
TEST_F(DeathAndPauseTest, OneRunEndPerRun) {
  struct Row {
    const char* how;
    bool usedResurrect;
    std::vector<const char*> clicks;
  } rows[] = {{"give up", false, {"Die"}},
              {"no resurrection left", true, {}},
              {"quit", false, {"PauseButton_OnClick", "QuitButton_OnClick", "QuitYesButton"}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.how);
    Fresh();
    Manager<AdsManager>()->deathCounter = 0;
    gm->hasUsedResurrect = r.usedResurrect;
    if (std::string(r.how) != "quit") {
      Die();
      Step(2);
    }
    for (const char* c : r.clicks) ASSERT_TRUE(Click(c)) << c;
    Step(2);
    EXPECT_FALSE(Manager<TransitionManager>()->loadingScene.empty()) << "the screen is being left";
    EXPECT_EQ(LogCount("OnPlayerKilled is called"), 1);
    EXPECT_EQ(gm->numPlayerDeaths, 1) << "no new run before the screen changes";
  }
}

// The scenery the death hides comes back as it was, a layer's undrawn measuring copy
// staying undrawn; and the assist panel left without a hint draws no empty plate.
TEST_F(DeathAndPauseTest, ResurrectionRestoresTheSceneryAndTheHints) {
  Fresh(0);  // the assist level shows the hint panel
  spawner->startDelay = 3.0f;  // the field stays empty a while after the rise
  std::vector<engine::SceneObject*> layers = engine.FindGameObjectsWithTag("Background_Parallax_Groups");
  engine::SceneObject* ground = engine.Find("Background_PlayerGround");
  ASSERT_NE(ground, nullptr);
  ASSERT_FALSE(layers.empty());
  layers.push_back(ground);
  auto drawn = [&] {
    std::vector<std::pair<std::string, bool>> out;
    for (auto* layer : layers)
      for (auto* r : layer->GetComponentsInChildren<engine::SpriteRenderer>(true))
        out.emplace_back(r->gameObject().name, r->enabled());
    return out;
  };
  const auto before = drawn();
  EnemyOnPlayer("Assassin_Walk");
  Step(3);
  ASSERT_TRUE(Death()->isPlayerDead);
  EXPECT_EQ(drawn(), before) << "the world stays drawn under the death";
  StepSeconds(Death()->deathAnimation / Death()->deathAnimationSpeed + 0.2);
  Step(2);
  ASSERT_TRUE(Click("Resurrect"));
  StepSeconds(1.5);
  ASSERT_TRUE(GameRun::gameStarted);
  EXPECT_EQ(drawn(), before);

  // The ground strip's drawn pictures still span the whole view.
  const engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  const float half = cam->orthographicSize * cam->aspect();
  const float camX = cam->transform().position().x;
  float left = 1e9f, right = -1e9f;
  for (auto* r : ground->GetComponentsInChildren<engine::SpriteRenderer>())
    if (r->enabled()) {
      left = std::min(left, r->bounds().min().x);
      right = std::max(right, r->bounds().max().x);
    }
  EXPECT_LE(left, camX - half);
  EXPECT_GE(right, camX + half);

  AssitModeManager* assist = gm->assistMode->GetComponent<AssitModeManager>();
  ASSERT_TRUE(gm->assistMode->activeInHierarchy()) << "the controls are back";
  ASSERT_EQ(assist->Shown(), AssitModeManager::Hint::None) << "the death cleared the field";
  for (auto* img : gm->assistMode->GetComponentsInChildren<engine::Image>())
    EXPECT_FALSE(img->isActiveAndEnabled()) << img->gameObject().name << " drawn without a hint";
}

// The pause silences every source, the warnings' and the enemies' own too, and the
// sources play again once play goes on.
TEST_F(DeathAndPauseTest, PauseSilencesEverySource) {
  Fresh();
  const engine::Template* tmpl = engine.FindTemplate(WorldTemplatePath("JumpWarning"));
  ASSERT_NE(tmpl, nullptr);
  auto* warning = SceneObjectUtil::Instantiate(*tmpl, {0, 20, 0})->GetComponent<Warning>();
  ASSERT_NE(warning, nullptr);
  Step(1);
  warning->PlayEffect();
  auto* enemy = StandingEnemy("Assassin_Walk", 60.0f)->GetComponent<Enemy>();
  ASSERT_NE(enemy, nullptr);
  enemy->source->SetClip(warning->soundEffect);
  enemy->source->SetLoop(true);
  enemy->source->Play();
  struct Row {
    const char* what;
    engine::AudioSource* source;
  } rows[] = {{"warning", warning->audio}, {"enemy", enemy->source}};
  for (const Row& r : rows) ASSERT_TRUE(r.source->IsPlaying()) << r.what;

  ASSERT_TRUE(Click("PauseButton_OnClick"));
  auto* menu = engine.FindObjectsOfType<PauseMenu>().front();
  for (const Row& r : rows) {
    EXPECT_FALSE(r.source->IsPlaying()) << r.what << " is silent while paused";
    EXPECT_NE(std::ranges::find(menu->allAudioSources, r.source), menu->allAudioSources.end()) << r.what;
  }
  StepSeconds(0.5);
  for (const Row& r : rows) EXPECT_FALSE(r.source->IsPlaying()) << r.what << " stays silent";

  ASSERT_TRUE(Click("ResumeButton_OnClick"));
  EXPECT_TRUE(menu->allAudioSources.empty());
  warning->PlayEffect();
  enemy->source->Play();
  for (const Row& r : rows) EXPECT_TRUE(r.source->IsPlaying()) << r.what << " plays again after the resume";
}

// While paused the countdown, the spawners, the enemies and the ring stand still; the
// resume continues from the very same values.
TEST_F(DeathAndPauseTest, PauseFreezesAndResumeContinues) {
  Fresh();
  spawner->isActive = true;
  spawner->StartEnemyGenerator();
  StandingEnemy("Assassin_Walk", 60.0f)->GetComponent<InstantVelocity>()->isPaused = false;
  StepSeconds(2.0);
  ASSERT_TRUE(Shown("PauseButton_OnClick"));
  ASSERT_TRUE(Click("PauseButton_OnClick"));
  EXPECT_TRUE(PauseMenu::isPaused);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(Shown("ResumeButton_OnClick"));
  EXPECT_FALSE(Shown("PauseButton_OnClick")) << "the in-play overlay hides";
  Step(1);
  const nlohmann::json before = Dump();
  StepSeconds(3.0);
  EXPECT_EQ(Dump(), before) << "three seconds of pause change nothing";
  ASSERT_TRUE(Click("ResumeButton_OnClick"));
  EXPECT_FALSE(PauseMenu::isPaused);
  EXPECT_EQ(Dump(), before) << "the resume starts from the values of the pause";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f) << "and fades time back from 0.1";
  StepSeconds(1.2);
  EXPECT_NEAR(engine::Time::timeScale(), 1.0f, 0.02f);
  EXPECT_LT(gm->timeRemaining, before["GameManager"]["timeRemaining"].get<float>());
}

TEST_F(DeathAndPauseTest, ResumeRestoresSlowMotionAtOnce) {
  Fresh();
  engine::Time::SetTimeScale(0.25f);
  ASSERT_TRUE(Click("PauseButton_OnClick"));
  ASSERT_TRUE(Click("ResumeButton_OnClick"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f);
  EXPECT_TRUE(Logged("TimeScale back to normal"));
}

TEST_F(DeathAndPauseTest, ApplicationPause) {
  Fresh();
  spawner->isActive = true;
  StepSeconds(1.0);
  engine.SendApplicationPause(true);
  EXPECT_TRUE(PauseMenu::isPaused);
  EXPECT_TRUE(gm->appPauseFlag);
  const nlohmann::json before = Dump();
  StepSeconds(2.0);
  EXPECT_EQ(Dump(), before);
  engine.SendApplicationPause(false);
  EXPECT_FALSE(PauseMenu::isPaused) << "play goes on at once";
  EXPECT_FALSE(Shown("ResumeButton_OnClick")) << "without the menu";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  const float t = gm->timeRemaining;
  Step(1);
  EXPECT_FLOAT_EQ(gm->timeRemaining, t) << "the first frame back skips the countdown";
  EXPECT_FALSE(gm->appPauseFlag);
  Step(1);
  EXPECT_LT(gm->timeRemaining, t);
  EXPECT_TRUE(Logged("Application Paused"));
  EXPECT_TRUE(Logged("Application UnPaused"));

  // A trip to the background while the menu is open leaves the menu in control, even
  // with a flag left over from an earlier trip.
  gm->appPauseFlag = true;
  ASSERT_TRUE(Click("PauseButton_OnClick"));
  engine.SendApplicationPause(true);
  engine.SendApplicationPause(false);
  EXPECT_TRUE(PauseMenu::isPaused);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

// During a slow-motion perfect kill an application pause holds the ghosts until the
// application comes back.
TEST_F(DeathAndPauseTest, ApplicationPauseHoldsTheGhosts) {
  Fresh();
  engine::SceneObject* foe = StandingEnemy("Assassin_Walk", 60.0f);
  ASSERT_NE(foe, nullptr);
  Step(2);
  ASSERT_TRUE(sensor->isEnemyLocked);
  ring->currentScale = 1.4f;  // a perfect grade
  Tap("space");
  StepSeconds(0.3);
  ASSERT_GT(LogCount("Spawned Ghost 0"), 0) << "the slow-motion kill is sending its ghosts";
  engine.SendApplicationPause(true);
  const int ghosts = static_cast<int>(LogLines("Instantiating Projectile").size());
  StepSeconds(3.0);
  EXPECT_EQ(static_cast<int>(LogLines("Instantiating Projectile").size()), ghosts) << "no ghost while paused";
  engine.SendApplicationPause(false);
  StepSeconds(3.0);
  EXPECT_GT(static_cast<int>(LogLines("Instantiating Projectile").size()), ghosts)
      << "the ghosts go on after the return";
}

// Escape and P toggle the menu during a run; a window that loses focus opens it and
// play waits for the player when the focus comes back.
TEST_F(DeathAndPauseTest, DesktopKeysAndFocus) {
  for (const char* key : {"escape", "p"}) {
    SCOPED_TRACE(key);
    Fresh();
    Tap(key);
    EXPECT_TRUE(PauseMenu::isPaused);
    EXPECT_TRUE(Shown("ResumeButton_OnClick"));
    Tap(key);
    EXPECT_FALSE(PauseMenu::isPaused);
    EXPECT_FALSE(Shown("ResumeButton_OnClick"));
  }
  Fresh();
  ASSERT_TRUE(Click("PauseButton_OnClick"));
  ASSERT_TRUE(Click("QuitButton_OnClick"));
  Tap("escape");
  EXPECT_TRUE(PauseMenu::isPaused) << "Escape first backs out of the quit question";
  EXPECT_FALSE(Shown("QuitYesButton"));
  Tap("escape");
  EXPECT_FALSE(PauseMenu::isPaused);

  Fresh();
  engine.SendApplicationFocus(false);
  EXPECT_TRUE(Shown("ResumeButton_OnClick"));
  engine.SendApplicationFocus(true);
  StepSeconds(1.0);
  EXPECT_TRUE(PauseMenu::isPaused) << "nothing resumes by itself";

  // Outside a live run (the death menu) neither the keys nor the focus open it.
  Fresh();
  Die();
  Tap("escape");
  engine.SendApplicationFocus(false);
  EXPECT_FALSE(Shown("ResumeButton_OnClick"));
}

TEST_F(DeathAndPauseTest, QuitAndSound) {
  Fresh();
  ASSERT_TRUE(Click("PauseButton_OnClick"));
  ASSERT_TRUE(Click("SoundButton_OnClick"));
  EXPECT_TRUE(PauseMenu::isMuted);
  EXPECT_FALSE(Events("sound", "name", "soundOff").empty());
  ASSERT_TRUE(Click("SoundButton_OnClick"));
  EXPECT_FALSE(PauseMenu::isMuted);
  ASSERT_TRUE(Click("QuitButton_OnClick"));
  ASSERT_TRUE(Click("QuitYesButton"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  Step(1);
  EXPECT_FALSE(gm->player) << "the run's ninja is gone";
  EXPECT_EQ(Manager<TransitionManager>()->loadingScene, "HomeScreen");
  EXPECT_TRUE(PauseMenu::isPaused) << "until the next screen loads";
}

}  // namespace
}  // namespace zanshin
