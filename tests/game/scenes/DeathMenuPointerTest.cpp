// The death menu answers a finger at its buttons on the first tap, whichever way the
// run began: the opening wipe, or the tutorial's question answered. The start prompt
// goes whole when the run starts, so nothing unseen lies over the menu.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/PrefStorage.h"
#include "engine/ui/RectTransform.h"
#include "game/player/DestroyByEnemy.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/run/GameManager.h"
#include "game/shared/GameStatics.h"
#include "support/ScreensFixture.h"

namespace zanshin {
namespace {

struct DeathMenuPointerTest : testing::ScreensFixture {
  bool Shown(const char* name) {
    engine::SceneObject* o = engine.Find(name);
    return o && o->activeInHierarchy();
  }
  // A finger put down and lifted at the middle of a button, as a player's tap.
  void TapAt(const char* name) {
    engine::SceneObject* o = engine.Find(name);
    ASSERT_TRUE(o) << name;
    auto* rt = o->GetComponent<engine::RectTransform>();
    ASSERT_TRUE(rt) << name;
    const engine::RectF r = rt->worldRect();
    const glm::vec2 at{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    engine::Input::QueueTouch(0, engine::TouchPhase::Began, at);
    Step(1);
    engine::Input::QueueTouch(0, engine::TouchPhase::Ended, at);
    Step(1);
  }
  void KillNinjaAndWaitForMenu() {
    auto* gm = Manager<GameManager>();
    ASSERT_TRUE(gm && gm->player);
    auto* death = gm->player->GetComponent<DestroyByEnemy>();
    death->DestroyPlayer();
    // The death plays in slow motion: wait for its menu, a few seconds at most.
    for (int i = 0; i < 600 && !Shown("Die"); ++i) Step(1);
    ASSERT_TRUE(Shown("Die")) << death->isPlayerDead << " deaths " << gm->numPlayerDeaths << " started "
                              << GameRun::gameStarted << " " << engine.activeScene();
  }
};

enum class StartBy { Wipe, Tutorial };

TEST_F(DeathMenuPointerTest, TheFirstTapOnTheDeathMenuLandsWhicheverWayTheRunStarted) {
  for (StartBy by : {StartBy::Wipe, StartBy::Tutorial})
    for (const char* button : {"Resurrect", "Die"}) {
      SCOPED_TRACE(std::string(by == StartBy::Wipe ? "started by the opening wipe, " : "started by the tutorial, ") +
                   button);
      engine::Storage::Prefs().SetInt("Tutorial", by == StartBy::Wipe ? 0 : 1);
      GameStatics::Reset();
      engine::Time::SetTimeScale(1.0f);
      ASSERT_TRUE(engine.LoadSceneNow("HomeScreen"));
      Step(2);
      ASSERT_TRUE(Click("StartButton"));
      FinishChange();
      Step(2);
      if (by == StartBy::Tutorial) {
        ASSERT_TRUE(Shown("NoButton"));
        TapAt("NoButton");
        Step(2);
      }
      ASSERT_TRUE(GameRun::gameStarted);
      EXPECT_FALSE(Shown("StartGame")) << "the prompt's button goes with its label";
      EXPECT_FALSE(Shown("StartPanel"));

      KillNinjaAndWaitForMenu();
      ASSERT_TRUE(Shown(button));
      TapAt(button);
      if (std::string(button) == "Resurrect") {
        auto* gm = Manager<GameManager>();
        EXPECT_TRUE(gm->player->GetComponent<PlayerAnimationManager>()->isResurrecting)
            << "the first tap on RESURRECT raises the ninja";
        EXPECT_FALSE(Shown("Resurrect"));
      } else {
        FinishChange();
        EXPECT_EQ(engine.activeScene(), "ResultsScreen") << "the first tap on GIVE UP ends the run";
      }
    }
}

}  // namespace
}  // namespace zanshin
