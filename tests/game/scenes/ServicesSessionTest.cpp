// A whole session with every platform service failing to start: home, a run to its
// end, the results, home again and the leaderboard page, with nothing offered that
// cannot work, nothing waiting and the run's coins paid; each failure told once.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/items/InventoryManager.h"
#include "game/services/AdsManager.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/ServiceOptions.h"
#include "support/ScreensFixture.h"

namespace zanshin {
namespace {

struct ServicesSessionTest : testing::ScreensFixture {
  ~ServicesSessionTest() override { ServiceOptions::Reset(); }
  bool Shown(const char* name) {
    engine::SceneObject* o = engine.Find(name);
    return o && o->activeInHierarchy();
  }
  // Steps until `name` is on screen, at most `seconds`.
  bool StepUntilShown(const char* name, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !Shown(name); ++i) Step(1);
    return Shown(name);
  }
};

TEST_F(ServicesSessionTest, HomeRunResultsAndHomeWithTheServicesFailing) {
  ServiceOptions::failToStart = true;
  engine::Storage::Prefs().SetInt("Tutorial", 0);
  ASSERT_TRUE(engine.LoadSceneNow("HomeScreen"));
  Step(2);
  ASSERT_TRUE(Click("StartButton"));
  FinishChange();
  ASSERT_EQ(engine.activeScene(), "GameScreen");
  Step(2);
  auto* gm = Manager<GameManager>();
  ASSERT_TRUE(gm && GameRun::gameStarted);
  StepSeconds(2.0);
  gm->runScore.score = 4321;
  gm->timeRemaining = 0.0f;  // the countdown runs out
  ASSERT_TRUE(StepUntilShown("Die", 10.0));
  ASSERT_TRUE(Click("Die"));
  FinishChange();
  ASSERT_EQ(engine.activeScene(), "ResultsScreen");
  StepSeconds(3.0);
  EXPECT_FALSE(Shown("DoubleCoinsButton")) << "no video service, no offer";
  EXPECT_FALSE(Shown("ReviewPlate"));
  EXPECT_EQ(Manager<InventoryManager>()->wallet, RunData::Instance()->score / 10);
  EXPECT_GT(Manager<InventoryManager>()->wallet, 0);
  EXPECT_EQ(Manager<AdsManager>()->phase(), AdsManager::Phase::Idle);
  ASSERT_TRUE(Click("HomeButton"));
  FinishChange();
  EXPECT_EQ(engine.activeScene(), "HomeScreen");
  EXPECT_EQ(engine::Storage::Save().GetLong("wallet"), RunData::Instance()->score / 10) << "stored";

  // The leaderboard page says the boards are unavailable and offers no button:
  // neither a sign-in that cannot succeed nor boards that cannot be shown.
  ASSERT_TRUE(Click("MenuButton"));
  FinishChange();
  ASSERT_EQ(engine.activeScene(), "MenuScreen");
  Step(3);
  engine::SceneObject* page = engine.Find("LeaderboardPage");
  ASSERT_TRUE(page);
  EXPECT_TRUE(Shown("UnavailableMessage"));
  const auto buttons = page->GetComponentsInChildren<engine::Button>(true);
  ASSERT_FALSE(buttons.empty());
  for (auto* button : buttons) EXPECT_FALSE(button->gameObject().activeInHierarchy()) << button->gameObject().name;
  EXPECT_FALSE(Manager<LeaderboardManager>()->isInitializing) << "nothing waits for a sign-in";

  for (const char* service : {"ads", "reviewPrompt", "gameServices"}) {
    const auto told = Events("service", "name", service);
    ASSERT_EQ(told.size(), 1u) << service << ": once, however many screens came";
    EXPECT_FALSE(told[0].value("started", true));
  }
}

}  // namespace
}  // namespace zanshin
