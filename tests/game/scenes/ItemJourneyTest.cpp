// From coins to a run, by the buttons a player presses: each kind of item bought in
// the shop (a consumable, a one-time item, a charm raised a level, a legendary item),
// equipped on the equip screen, and a run started from home, where the item shows its
// effect in the trace and the state dump.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/Image.h"
#include "game/enemies/EnemySpawner.h"
#include "game/items/InventoryManager.h"
#include "game/player/DestroyByEnemy.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/records/PlayerData.h"
#include "game/run/GameManager.h"
#include "game/scenes/EnemyTemplates.h"
#include "game/scenes/InstallRecords.h"
#include "game/world/SceneObjectUtil.h"
#include "support/Kinds.h"
#include "support/ScreensFixture.h"

namespace zanshin {
namespace {

using nlohmann::json;

// Takes one item per table row from shop to equip screen to a live run by pressing buttons, then
// checks that the item does its work there. A Journey holds the buttons for both screens and an
// effect callback. The test body stores the running GameManager in gm before it hands the fixture
// to that callback, so the callbacks rely on gm being set. They compare live objects with the
// state dump, the traced equipment events and the stored data.
struct ItemJourneyTest : testing::ScreensFixture {
  engine::PhysicsSystem physics;  // the run's contacts: a blow that meets a plate
  GameManager* gm = nullptr;
  ItemJourneyTest() {
    engine.AddSystem(&physics);
    AddRecordStateProviders(engine);
  }
  // The engine comes from the base fixture and is still alive when this class's members are
  // destroyed, so without the removal it would keep a pointer to a dead physics system.
  ~ItemJourneyTest() override { engine.RemoveSystem(&physics); }

  bool Shown(const char* name) {
    engine::SceneObject* o = engine.Find(name);
    return o && o->activeInHierarchy();
  }
  // The set folds repeated activations of one item together; an event without an item field adds
  // an empty string.
  std::set<std::string> Activated() const {
    std::set<std::string> out;
    for (const auto& ev : Events("equipment", "op", "activate")) out.insert(ev.value("item", ""));
    return out;
  }
  InventoryManager& Inventory() { return *Manager<InventoryManager>(); }
};

struct Journey {
  const char* item;
  std::vector<std::string> shop;   // pressed on the shop screen
  std::vector<std::string> equip;  // pressed on the equip screen
  std::function<void(ItemJourneyTest&)> effect;
};

const Journey kJourneys[] = {
    {"Steel Plate",
     {"SteelPlatePurchaseButton", "ConfirmMessageConfirmButton", "OKButton"},
     {"SteelPlateEquipButton"},
     [](ItemJourneyTest& t) {
       EXPECT_TRUE(t.State()["GameManager"]["isSteelPlateAvailable"]);
       EXPECT_TRUE(t.gm->equipment.steelEquipped->activeSelf()) << "its icon on the panel";
       // A runner's blow is the steel plate's: it breaks instead of the ninja.
       const glm::vec3 at = t.gm->player->transform.position();
       const engine::Template* runner = t.engine.FindTemplate(EnemyTemplatePath("Assassin_Run"));
       ASSERT_NE(runner, nullptr);
       // The runner starts two units along x from the ninja, near enough to meet him within the
       // steps below; its y is fixed and does not follow his.
       SceneObjectUtil::Instantiate(*runner, {at.x + 2.0f, -50.0f, 0.0f});
       // Ends at the first break and gives up after 60 steps, so a plate that holds fails the
       // checks below instead of hanging the test.
       for (int i = 0; i < 60 && t.Events("equipment", "op", "break").empty(); ++i) t.Step(1);
       EXPECT_FALSE(t.gm->player->GetComponent<DestroyByEnemy>()->isPlayerDead);
       EXPECT_EQ(t.Events("equipment", "type", "Steel").size(), 1u);
       EXPECT_FALSE(t.State()["GameManager"]["isSteelPlateAvailable"]);
       // A fresh object filled from storage shows what was saved, not what the running game holds
       // in memory.
       PlayerData stored;
       ASSERT_TRUE(stored.Load());
       EXPECT_EQ(stored.consumables[1], 0) << "used up and stored";
     }},
    {"Tanuki Pendant",
     {"TanukiPendantPurchaseButton", "ConfirmMessageConfirmButton", "OKButton"},
     {"TanukiPendantEquipButton"},
     [](ItemJourneyTest& t) {
       EXPECT_EQ(t.State()["EnemySpawner"]["bannedTypes"], json::array({"CITIZEN"}));
       EnemySpawner* spawner = t.gm->enemySpawner.get();
       ASSERT_NE(spawner, nullptr);
       // The ban must reach the spawn lists too: a citizen left in a single tier fails here even
       // though the state dump names the ban.
       for (const auto& list : spawner->tiers)
         EXPECT_FALSE(EnemySpawner::EnemyTypeExists(testing::KindType("CITIZEN"), list));
     }},
    {"Maneki Neko",
     {"ManekiNekoUpgradeButton", "ConfirmMessageConfirmButton", "OKButton", "ManekiNekoUpgradeButton",
      "ConfirmMessageConfirmButton", "OKButton"},
     {"ManekiNekoEquipButton"},
     [](ItemJourneyTest& t) {
       Upgradable* neko = t.Item(t.Inventory().charms, "Maneki Neko");
       EXPECT_EQ(neko->upgradeIndex, 2) << "raised twice";
       auto* icon = t.gm->equipment.charmEquipped->GetComponent<engine::Image>();
       ASSERT_NE(icon, nullptr);
       EXPECT_TRUE(t.gm->equipment.charmEquipped->activeSelf());
       EXPECT_EQ(icon->sprite, "items/maneki_neko");
       // The run's end pays its coins multiplied by the charm's level-2 factor.
       const int64_t before = t.Inventory().wallet;
       t.gm->runScore.score = 4320;
       // Running the clock out ends the run without an enemy, which brings up the death menu the
       // loop waits for.
       t.gm->timeRemaining = 0.0f;
       for (int i = 0; i < 600 && !t.Shown("Die"); ++i) t.Step(1);
       t.GoTo("Die", "ResultsScreen");
       // Gives the results screen time to pay out before the wallet is read.
       t.StepSeconds(3.0);
       const json run = t.State()["RunData"];
       EXPECT_TRUE(run["isManekiNekoCharmUsed"]);
       const int64_t mult = run["coinMult"].get<int64_t>();
       EXPECT_EQ(mult, neko->GetCoinMult());
       // With a factor of 1 the payout check below would hold even if the charm did nothing.
       EXPECT_GT(mult, 1);
       // The division comes first and drops the last digit: a score of 4320 gives 432, which is
       // then multiplied. The score is read back from RunData, so the sum follows what the run
       // finally recorded.
       EXPECT_EQ(t.Inventory().wallet - before, RunData::Instance()->score / 10 * mult);
     }},
    {"Grand Jewel",
     {"GrandJewelPurchaseButton", "ConfirmMessageConfirmButton", "OKButton"},
     {"GrandJewelEquipButton"},
     [](ItemJourneyTest& t) {
       const float jewel = t.Item(t.Inventory().legendaries, "Grand Jewel")->value;
       EXPECT_GT(jewel, 2.0f) << "faster than the plain sprint";
       EXPECT_FLOAT_EQ(t.State()["GameManager"]["sprintMult"].get<float>(), jewel);
       // The animation manager has a sprintMult of its own, so both values must match the jewel's.
       EXPECT_FLOAT_EQ(t.gm->player->GetComponent<PlayerAnimationManager>()->sprintMult, jewel);
     }},
};

// The callbacks take the plain fixture, which lets the table be defined before this parameterized
// class.
struct EachJourney : ItemJourneyTest, ::testing::WithParamInterface<Journey> {};

TEST_P(EachJourney, BoughtEquippedAndFeltInTheRun) {
  const Journey& j = GetParam();
  // At 0 the tutorial's question is not asked, so it cannot stand between the start button and the
  // run.
  engine::Storage::Prefs().SetInt("Tutorial", 0);
  ASSERT_TRUE(engine.LoadSceneNow("HomeScreen"));
  Step(2);
  Inventory().AddToWallet(100000);

  GoTo("ShopButton", "ShopScreen");
  ASSERT_TRUE(Press(j.shop));
  GoTo("BackButton", "HomeScreen");
  GoTo("EquipButton", "EquipScreen");
  ASSERT_TRUE(Press(j.equip));
  GoTo("BackButton", "HomeScreen");
  GoTo("StartButton", "GameScreen");
  Step(2);
  // The run may already be under way after these steps; the prompt is pressed only if it is not.
  if (!GameRun::gameStarted) {
    ASSERT_TRUE(Press({"StartGame"}));
  }
  ASSERT_TRUE(GameRun::gameStarted);
  gm = Manager<GameManager>();
  ASSERT_NE(gm, nullptr);

  // Comparing whole sets also catches a second item activated by mistake.
  EXPECT_EQ(Activated(), std::set<std::string>{j.item}) << "the one item equipped, activated at the start";
  EXPECT_TRUE(State()["InventoryManager"]["playerInventory"].contains(j.item));
  j.effect(*this);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EachJourney, ::testing::ValuesIn(kJourneys),
                         [](const ::testing::TestParamInfo<Journey>& info) {
                           std::string name;
                           // Test names cannot hold spaces, so "Steel Plate" becomes SteelPlate.
                           // The cast matters because isalnum is undefined for negative char
                           // values.
                           for (char ch : std::string(info.param.item))
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           return name;
                         });

}  // namespace
}  // namespace zanshin
