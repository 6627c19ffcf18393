// Content added through data alone: a copy of the shipped assets whose tuning has one
// more enemy kind (the double striker's art and attack under a name and numbers of its
// own, counting into a statistic the copy adds), one more item (a ward that keeps that
// kind out) and tiers that release the new kind. Nothing else differs, and no code
// knows either of them: the kind is released, raises its warning, is locked, graded,
// counted and shown on the statistics page; the item is bought in the shop, equipped
// and takes effect in a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/Text.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/items/InventoryManager.h"
#include "game/menus/StatsMenu.h"
#include "game/records/DifficultyTable.h"
#include "game/records/StatsData.h"
#include "game/run/GameManager.h"
#include "game/strike/NinjaSesnor_Spawner.h"
#include "game/strike/RingShrink.h"
#include "game/util/Assets.h"
#include "game/world/EnemyKinds.h"
#include "support/ScreensFixture.h"

namespace zanshin {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json Read(const fs::path& p) { return json::parse(std::ifstream(p)); }
void Write(const fs::path& p, const json& j) { std::ofstream(p) << j.dump(2); }

// The copy of the assets, made before anything reads them; removed at exit.
struct ContentCopy {
  fs::path root;
  void Make() {
    const char* from = std::getenv("ZANSHIN_ASSETS");
    root = fs::temp_directory_path() / ("zanshin-content-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(from ? from : "assets", root, fs::copy_options::recursive);  // links followed: a real copy
    const fs::path tuning = root / "tuning";

    json enemies = Read(tuning / "enemies.json");
    json ghost = enemies["kinds"][4];  // the double striker's row: its art, attack and warning
    ghost["name"] = "Assassin_Ghost";
    ghost["type"] = "GHOST";
    ghost["art"] = "Assassin_DoubleAttack";
    ghost["speed"] = 11;
    ghost["killStatistic"] = "ghostsKilled";
    ghost["bannedBy"] = "ghost_ward";
    enemies["kinds"].push_back(ghost);
    Write(tuning / "enemies.json", enemies);

    json stats = Read(tuning / "statistics.json");
    stats["counters"].push_back({{"key", "ghostsKilled"}, {"label", "Ghosts killed"}, {"kind", "count"}});
    Write(tuning / "statistics.json", stats);

    json items = Read(tuning / "items.json");
    items["items"]["ghost_ward"] = {
        {"slot", "Special"}, {"displayName", "Ghost Ward"}, {"description", "Keeps the ghosts off the road."},
        {"cost", 800},       {"effect", "banKinds"},        {"icon", "tanuki_pendant"}};
    Write(tuning / "items.json", items);

    // The two hardest levels retuned, one value refused: the table follows its file.
    json difficulty = Read(tuning / "difficulty.json");
    difficulty["rows"][3] = {{"multVal", 4},
                             {"speedMult", 1.4},
                             {"startTime", 45},
                             {"enemySpawnDelay", {2.0, 1.0}},
                             {"displayStr", "Very Hard (4x)"}};
    difficulty["rows"][4]["speedMult"] = "fast";
    Write(tuning / "difficulty.json", difficulty);

    json world = Read(tuning / "world.json");
    for (auto& [name, list] : world["enemySpawner"]["tiers"].items()) list = {"Assassin_Ghost"};
    Write(tuning / "world.json", world);
    SetAssetRoot(root.string(), true);
  }
  ~ContentCopy() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};
struct ContentByDataTest : testing::ScreensFixture {
  engine::PhysicsSystem physics;  // the sensor's rays and the blows
  ContentByDataTest() { engine.AddSystem(&physics); }
  ~ContentByDataTest() override { engine.RemoveSystem(&physics); }
  static void SetUpTestSuite() {
    static ContentCopy copy;
    if (copy.root.empty()) copy.Make();
  }
  void StartRun() {
    engine::Storage::Prefs().SetInt("Tutorial", 0);
    GoTo("StartButton", "GameScreen");
    Step(2);
    if (!GameRun::gameStarted) {
      ASSERT_TRUE(Press({"StartGame"}));
    }
    ASSERT_TRUE(GameRun::gameStarted);
  }
};

TEST_F(ContentByDataTest, AKindOfTheDataIsReleasedWarnedLockedGradedCountedAndShown) {
  const EnemyKind* ghost = EnemyKinds::Named("Assassin_Ghost");
  ASSERT_NE(ghost, nullptr);
  ASSERT_TRUE(engine.LoadSceneNow("HomeScreen"));
  Step(2);
  StartRun();

  auto* sensor = Manager<NinjaSesnor_Spawner>();
  ASSERT_NE(sensor, nullptr);
  RingShrink* ring = sensor->ring.get();
  ASSERT_NE(ring, nullptr);
  auto lockedGhost = [&] {
    engine::SceneObject* e = sensor->isEnemyLocked ? sensor->enemy.get() : nullptr;
    auto* en = e ? e->GetComponent<Enemy>() : nullptr;
    return en && en->type == ghost->type && ring->isRingActive ? en : nullptr;
  };
  // Released, warned and locked before it is near enough to strike.
  for (int i = 0; i < 60 * 40 && !(lockedGhost() && !Events("sound", "name", "warningBeep").empty()); ++i) Step(1);
  EXPECT_FALSE(Events("log", "text", "Spawned Assassin_Ghost(Clone)").empty()) << "released";
  EXPECT_FALSE(Events("sound", "name", "warningBeep").empty()) << "its warning raised";
  Enemy* target = lockedGhost();
  ASSERT_NE(target, nullptr) << "locked";

  // Struck at a great ring: graded, and counted in the statistic its row names.
  ring->currentScale = 1.6f;
  ring->isTouchAttackPressed = true;
  Step(1);
  StepSeconds(1.0);
  EXPECT_EQ(State()["GameManager"]["currGreatKillCount"], 1) << "graded great";
  const StatsData::Field* counter = StatsData::FieldNamed("ghostsKilled");
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(StatsData::Instance()->Value(*counter), 1);

  // The statistics page shows it with its label.
  ASSERT_TRUE(engine.LoadSceneNow("MenuScreen"));
  Step(2);
  auto* page = engine.Find("StatsPageCard")->GetComponent<StatsMenu>();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->ValueText("ghostsKilled"), nullptr);
  EXPECT_EQ(page->ValueText("ghostsKilled")->text, "1");
  bool captioned = false;
  for (const auto& o : engine.objects())
    if (auto* t = o->GetComponent<engine::Text>(); t && t->text == "Ghosts killed") captioned = true;
  EXPECT_TRUE(captioned);
}

TEST_F(ContentByDataTest, AnItemOfTheDataIsBoughtEquippedAndFeltInTheRun) {
  ASSERT_TRUE(engine.LoadSceneNow("HomeScreen"));
  Step(2);
  auto* inventory = Manager<InventoryManager>();
  ASSERT_NE(inventory, nullptr);
  inventory->AddToWallet(5000);

  GoTo("ShopButton", "ShopScreen");
  ASSERT_TRUE(Press({"GhostWardPurchaseButton", "ConfirmMessageConfirmButton", "OKButton"}));
  EXPECT_EQ(inventory->wallet, 5000 - 800) << "bought at the price its row gives";
  GoTo("BackButton", "HomeScreen");
  GoTo("EquipButton", "EquipScreen");
  ASSERT_TRUE(Press({"GhostWardEquipButton"}));
  ASSERT_NE(inventory->equippedSpecial, nullptr);
  EXPECT_EQ(inventory->equippedSpecial->displayName, "Ghost Ward");
  EXPECT_EQ(inventory->equippedSpecial->image, "items/tanuki_pendant") << "its icon reuses the art it names";
  GoTo("BackButton", "HomeScreen");
  StartRun();

  EXPECT_FALSE(Events("equipment", "item", "Ghost Ward").empty()) << "activated at the start";
  EXPECT_EQ(State()["EnemySpawner"]["bannedTypes"], json::array({"GHOST"})) << "the kind it bans is out";
  EnemySpawner* spawner = Manager<GameManager>()->enemySpawner.get();
  ASSERT_NE(spawner, nullptr);
  for (const auto& list : spawner->tiers) EXPECT_TRUE(list.empty()) << "every tier held only ghosts";
}

TEST_F(ContentByDataTest, TheDifficultyTableIsReadFromItsTuning) {
  DifficultyTable::SetupDiffArray();
  engine::Storage::Prefs().SetInt("Difficulty", 3);
  EXPECT_EQ(DifficultyTable::GetDifficultyScoreMult(), 4.0f);
  EXPECT_EQ(DifficultyTable::GetDifficultySpeedMult(), 1.4f);
  EXPECT_EQ(DifficultyTable::GetDifficultyStartTime(), 45);
  EXPECT_EQ(DifficultyTable::GetDifficultyEnemySpawnDelay(), glm::vec2(1.0f, 2.0f))
      << "a reversed range is put in order";
  EXPECT_EQ(DifficultyTable::GetDifficultyString(), "Very Hard (4x)");
  EXPECT_EQ(DifficultyTable::diffArray[3].type, DifficultyType::VeryHard) << "the rows' kinds are the table's own";
  engine::Storage::Prefs().SetInt("Difficulty", 4);
  EXPECT_EQ(DifficultyTable::GetDifficultySpeedMult(), DiffData{}.speedMult) << "a refused value keeps the default";
  EXPECT_EQ(DifficultyTable::GetDifficultyScoreMult(),
            Read(fs::path(AssetRoot()) / "tuning" / "difficulty.json")["rows"][4]["multVal"].get<float>())
      << "and the rest of its row";
}

}  // namespace
}  // namespace zanshin
