// The results screen: the coin reward with and without a charm, the payment and its
// doubling, the fold into the statistics, a second showing that grants nothing, and
// the grant stored at once in one piece.
#include <gtest/gtest.h>

#include "engine/storage/Storage.h"
#include "engine/ui/Text.h"
#include "game/items/InventoryManager.h"
#include "game/menus/ResultsMenu.h"
#include "game/records/RunData.h"
#include "game/records/StatsData.h"
#include "game/scenes/ResultsScreen.h"
#include "game/services/AdsManager.h"
#include "game/util/Format.h"
#include "game/util/Manager.h"
#include "support/GameFixture.h"

namespace zanshin {
namespace {

// An ad network with no fill.
struct NeverReady : AdService {
  void Initialize(const std::string&, bool, AdListener*) override {}
  // The constant no keeps AdsManager in its Waiting phase while a request is open; with Show and
  // DeliverCallbacks empty, no reward can come from this service.
  bool IsReady(const std::string&) override { return false; }
  void Show(const std::string&) override {}
  void DeliverCallbacks() override {}
};

// Each test fills the run record and the statistics, then loads the results scene through Show,
// which makes the grant, and compares the wallet, statistics and labels afterwards.
class ResultsMenuTest : public testing::GameFixture {
 protected:
  // The run record and statistics are reached through static instances that outlive a test, so
  // both are started afresh here and again in TearDown. Registering the scene is what lets Show
  // load it by name.
  void SetUp() override {
    RunData::Init();
    StatsData::Init();
    RegisterResultsScreen(engine);
  }
  void TearDown() override {
    RunData::Init();
    StatsData::Init();
  }
  RunData& Run() { return *RunData::Instance(); }
  StatsData& Stats() { return *StatsData::Instance(); }
  // Every call loads the scene again and so counts as another showing; use the menu it returns
  // rather than one from an earlier call. The one frame lets the screen start up. The load is
  // checked with EXPECT because gtest's ASSERT macros can't be used in a function that returns a
  // value.
  ResultsMenu* Show() {
    EXPECT_TRUE(engine.LoadSceneNow("ResultsScreen"));
    Step(1);
    return Manager<ResultsMenu>();
  }
  // Dereferences the manager without a check, so a test must have called Show before it uses this.
  InventoryManager& Inventory() { return *Manager<InventoryManager>(); }
  // Equips a charm at a level whose value is `value`.
  void EquipCharm(CharmType type, int32_t value) {
    for (Upgradable* c : Inventory().charms) {
      if (c->charmType != type) continue;
      // With the index at 1 the second entry is the one in force, so the charm works with `value`;
      // the entry at index 0 stays 1.
      c->upgradeValue = {1, value, value, value, value};
      c->upgradeIndex = 1;
      Inventory().playerInventory[c->displayName] = c;
      Inventory().equippedCharm = c;
    }
  }
  // An unset label reads as "?", which matches no expected text, so a missing reference fails the
  // comparison instead of crashing the test.
  static std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->text : "?"; }
  static bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeSelf(); }
};

// Both divisions drop the remainder: 12345 points give 1234 coins, and 1000 points give 100, which
// Komainu at 3 turns into 33 and ManekiNeko at 2 into 200. With 30 points and Komainu at 4 the 3
// coins shrink to 0, yet the button is still expected; with 9 points there is nothing even before
// a charm, and no button. A negative score pays 0, not a debt.
TEST_F(ResultsMenuTest, TheRewardIsOneCoinPerTenPointsAfterTheCharm) {
  struct Case {
    int64_t score;
    CharmType charm;
    int32_t value;
    int64_t coins;
    bool button;
  };
  const Case cases[] = {
      {12345, CharmType::Null, 0, 1234, true}, {9, CharmType::Null, 0, 0, false},
      {-500, CharmType::Null, 0, 0, false},    {1000, CharmType::ManekiNeko, 2, 200, true},
      {1000, CharmType::Komainu, 3, 33, true}, {30, CharmType::Komainu, 4, 0, true},
      {1000, CharmType::Hotei, 10, 100, true}, {1000, CharmType::SevenLuckyGods, 2, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.score) + " charm " + std::to_string(static_cast<int>(c.charm)));
    Show();   // the managers exist from here on
    Step(3);  // and the video service has a video ready
    // The checks below compare whole amounts, not differences, so wallet and statistics must start
    // from zero in every case. The charm goes on after the inventory reset so that the reset can't
    // undo it.
    Inventory().ResetInventory();
    EquipCharm(c.charm, c.value);
    Stats().ResetStats();
    // The showing above has already granted its run, and a run is granted only once, so the next
    // Show would pay nothing without a new run. The score is set after the reset for it to
    // survive.
    Run().ResetData();
    Run().score = c.score;
    auto* menu = Show();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->coinsEarned, c.coins);
    EXPECT_EQ(Text(menu->coinsEarnedText), FormatN0(c.coins));
    EXPECT_EQ(Inventory().wallet, c.coins);
    EXPECT_EQ(Stats().coinsEarned, c.coins);
    EXPECT_EQ(Run().coinsEarned, c.coins);
    EXPECT_EQ(Shown(menu->doubleCoinsButton), c.button);
    // A finished video pays the same amount again.
    menu->DoubleCoins();
    EXPECT_EQ(Inventory().wallet, 2 * c.coins);
    EXPECT_EQ(Stats().coinsEarned, 2 * c.coins);
    EXPECT_EQ(Text(menu->coinsEarnedText), FormatN0(2 * c.coins));
    EXPECT_FALSE(Shown(menu->doubleCoinsButton));
    // and only once
    menu->DoubleCoins();
    EXPECT_EQ(Inventory().wallet, 2 * c.coins);
  }
}

TEST_F(ResultsMenuTest, TheRunIsShownAndFoldedIntoTheStatistics) {
  // The old records are chosen to tell the ways of folding apart: the score record beats this
  // run's 4000 and must stay, the streak record of 3 loses to 7, and the counters must grow by the
  // run's numbers, such as 10 + 2 perfect kills.
  Stats().highestScore = 5000;
  Stats().highestStreak = 3;
  Stats().totalRuns = 4;
  Stats().perfectKills = 10;
  Stats().totalEnemiesKilled = 20;
  RunData& r = Run();
  r.score = 4000;
  r.bestStreak = 7;
  r.timeSurvived = 3725;
  r.perfectKills = 2;
  r.greatKills = 3;
  r.okayKills = 1234;
  r.awfulKills = 1;
  r.disgracefulKills = 2;
  auto* menu = Show();
  EXPECT_EQ(Text(menu->perfectText), "2 x (500 x S)");
  EXPECT_EQ(Text(menu->okayText), "1,234 x (100 x S)");
  EXPECT_EQ(Text(menu->awfulText), "1 x 0");
  EXPECT_EQ(Text(menu->disgracefulText), "2 x -500");
  EXPECT_EQ(Text(menu->bestStreakText), "7 kills");
  // 3725 seconds are 3600 + 2 x 60 + 5.
  EXPECT_EQ(Text(menu->timeSurviviedText), "1 hr  2 min  5 sec");
  // The total is the run's own score and is not added up from the rows: the okay row alone would
  // come to 123,400 before its multiplier.
  EXPECT_EQ(Text(menu->totalScoreText), "4,000");
  EXPECT_EQ(Stats().highestScore, 5000);
  EXPECT_EQ(Stats().highestStreak, 7);
  EXPECT_EQ(Stats().longestTimeSurvived, 3725);
  EXPECT_EQ(Stats().totalRuns, 5);
  EXPECT_EQ(Stats().perfectKills, 12);
  EXPECT_EQ(Stats().disgracefulKills, 2);
  // Struck citizens are not enemies killed.
  EXPECT_EQ(Stats().totalEnemiesKilled, 20 + 2 + 3 + 1234 + 1);
}

// The first Show is there to create the managers, because the charm can't be equipped before the
// inventory exists. It also uses up the grant of the current run, hence the new run that follows.
TEST_F(ResultsMenuTest, TheSecondShowingOfTheSameRunGrantsNothing) {
  Show();  // the managers
  EquipCharm(CharmType::ManekiNeko, 2);
  Run().ResetData();  // a new run
  Run().score = 1000;
  auto* first = Show();
  EXPECT_EQ(Inventory().wallet, 200);
  first->EquipButton();
  EXPECT_TRUE(Run().isEquipButtonPressed);
  // A copy, not a reference, so that it keeps the values from before the second showing while the
  // live statistics may move.
  const StatsData before = Stats();
  auto* second = Show();
  EXPECT_EQ(Inventory().wallet, 200);
  EXPECT_EQ(Stats().totalRuns, before.totalRuns);
  EXPECT_EQ(Stats().coinsEarned, before.coinsEarned);
  // Nothing is paid this time, but the amount and the charm's factor must still appear as they did
  // when the run was granted.
  EXPECT_EQ(Text(second->coinsEarnedText), "200");
  EXPECT_TRUE(Shown(second->manekiNeko));
  EXPECT_EQ(Text(second->manekiNekoText), "2x");
  // The video not yet watched: still offered, and it pays what it would have the first time.
  EXPECT_TRUE(Shown(second->doubleCoinsButton));
  second->DoubleCoins();
  EXPECT_EQ(Inventory().wallet, 400);
  // Back again after the doubling: the text shows all that was granted, and no button.
  auto* third = Show();
  EXPECT_EQ(Text(third->coinsEarnedText), "400");
  EXPECT_FALSE(Shown(third->doubleCoinsButton));
  EXPECT_EQ(Inventory().wallet, 400);
}

// The stored values are read straight after Show and again straight after DoubleCoins, with no
// save call or frame between, so each grant has to write itself. 5000 points without a charm make
// 500 coins. The run counter goes from 8 to 9 and grantedRun holds that same number; after the
// doubling grantedCoins is the full 1000, not the second 500.
TEST_F(ResultsMenuTest, TheGrantIsStoredAtOnceWithTheStatisticsAndTheRunsNote) {
  Stats().totalRuns = 8;
  Run().score = 5000;
  Show();
  auto& save = engine::Storage::Save();
  EXPECT_EQ(save.GetLong("wallet"), 500);
  EXPECT_EQ(save.GetLong("coinsEarned"), 500);
  EXPECT_EQ(save.GetLong("totalRuns"), 9);
  EXPECT_EQ(save.GetLong("grantedRun"), 9);
  EXPECT_EQ(save.GetLong("grantedCoins"), 500);
  EXPECT_FALSE(save.GetBool("grantedDoubled"));
  Manager<ResultsMenu>()->DoubleCoins();
  EXPECT_EQ(save.GetLong("wallet"), 1000);
  EXPECT_EQ(save.GetLong("coinsEarned"), 1000);
  EXPECT_EQ(save.GetLong("grantedCoins"), 1000);
  EXPECT_TRUE(save.GetBool("grantedDoubled"));
}

TEST_F(ResultsMenuTest, TheRowsAreUncoveredOneByOneWithTheirSounds) {
  Run().score = 100;
  auto* menu = Show();
  ASSERT_FALSE(menu->lines.empty());
  for (auto& line : menu->lines) EXPECT_FALSE(Shown(line));
  // One interval for each row, plus half a second of slack for the last one to appear.
  StepSeconds(menu->lineInterval * static_cast<float>(menu->lines.size()) + 0.5f);
  for (auto& line : menu->lines) EXPECT_TRUE(Shown(line));
  int clicks = 0;
  // The comparison adds 0 or 1, and the empty default lets an event without a name count as 0.
  for (const auto& ev : Events("sound")) clicks += ev.value("name", "") == "buttonClick";
  // One row comes without a click, so the count is one short of the rows.
  EXPECT_EQ(clicks, static_cast<int>(menu->lines.size()) - 1);
  EXPECT_FALSE(Events("sound", "name", "resultsScreen").empty());
  EXPECT_FALSE(Events("sound", "name", "purchased").empty());
}

// The rows read as sentences: one kill is "1 kill"; a run below zero shows its total
// in the loss's red.
TEST_F(ResultsMenuTest, TheStreakAndATotalBelowZeroReadRight) {
  struct Row {
    int64_t streak, score;
    const char* streakText;
    bool red;
  } rows[] = {
      {0, 0, "0 kills", false}, {1, 100, "1 kill", false}, {13, 4850, "13 kills", false}, {2, -1500, "2 kills", true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.streakText);
    RunData::Init();
    Run().bestStreak = r.streak;
    Run().score = r.score;
    auto* menu = Show();
    EXPECT_EQ(Text(menu->bestStreakText), r.streakText);
    EXPECT_EQ(Text(menu->totalScoreText), FormatN0(r.score));
    const engine::Color ink = menu->totalScoreText->color;
    EXPECT_EQ(ink == menu->lossInk, r.red);
    EXPECT_EQ(ink == menu->totalScoreInk, !r.red);
  }
}

// Leaving while the rows land (for the equip screen, home or a new run): the rest
// land in silence behind the wipe.
TEST_F(ResultsMenuTest, TheRowsFallSilentWhenTheScreenIsLeft) {
  for (void (ResultsMenu::*leave)() :
       {&ResultsMenu::EquipButton, &ResultsMenu::HomeButton, &ResultsMenu::PlayAgainButton}) {
    RunData::Init();
    Run().score = 100;
    auto* menu = Show();
    ASSERT_GE(menu->lines.size(), 3u);
    trace.clear();
    StepSeconds(menu->lineInterval * 1.5f);
    ASSERT_EQ(Events("sound", "name", "buttonClick").size(), 1u);
    (menu->*leave)();
    StepSeconds(menu->lineInterval * 0.9f * static_cast<float>(menu->lines.size()));
    EXPECT_EQ(Events("sound", "name", "buttonClick").size(), 1u);
    EXPECT_TRUE(Events("sound", "name", "purchased").empty());
  }
}

}  // namespace
}  // namespace zanshin

namespace zanshin {
namespace {

TEST_F(ResultsMenuTest, WithoutAReadyVideoTheButtonPaysNothing) {
  Show();
  // The manager exists only after the first Show, and the service must be replaced before the
  // second one, which decides whether to offer the button.
  Manager<AdsManager>()->SetService(std::make_unique<NeverReady>());
  Run().ResetData();
  Run().score = 1000;
  auto* menu = Show();
  Step(1);
  EXPECT_FALSE(Shown(menu->doubleCoinsButton)) << "no video to offer, no button";
  // Calls the press handler directly, since the button is hidden. Unlike DoubleCoins, which pays
  // at once, it asks for a video first, so after 30 frames the wallet still holds the plain 100
  // and the request is waiting.
  menu->DoubleCoinsButton();
  Step(30);
  EXPECT_EQ(Inventory().wallet, 100);
  EXPECT_EQ(Manager<AdsManager>()->phase(), AdsManager::Phase::Waiting);
  // The wait ends with the screen that asked.
  engine.RegisterScene("Elsewhere", [] {});
  ASSERT_TRUE(engine.LoadSceneNow("Elsewhere"));
  // The empty scene has no results menu, so within two frames the manager must notice that the
  // asker is gone and drop the request, or it would wait on in a scene with nobody to pay.
  Step(2);
  EXPECT_EQ(Manager<AdsManager>()->phase(), AdsManager::Phase::Idle);
  EXPECT_TRUE(Logged("Rewarded video given up: nobody is left to reward"));
}

}  // namespace
}  // namespace zanshin
