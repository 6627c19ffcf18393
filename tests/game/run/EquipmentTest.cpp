// The equipped items in a run: each item, stored as equipped in the save, shows its
// effect in the trace and the state dump; the plates and the teardrop take exactly one
// hit each, break frozen and are stored used up at once; a banned kind stays away.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Image.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/enemies/EnemySpawner.h"
#include "game/items/InventoryManager.h"
#include "game/menus/GameMenu.h"
#include "game/player/DestroyByEnemy.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/records/PlayerData.h"
#include "game/records/StatsData.h"
#include "game/run/GameManager.h"
#include "game/run/PauseMenu.h"
#include "game/run/RunHud.h"
#include "game/strike/NinjaSesnor_Spawner.h"
#include "game/strike/RingShrink.h"
#include "game/world/SceneObjectUtil.h"
#include "support/Kinds.h"
#include "support/StrikeFixture.h"

namespace zanshin {
namespace {

using nlohmann::json;

struct EquipmentTest : testing::StrikeFixture {
  // The equipment's trace events, kept from the screen's load on (the fixture's trace
  // starts afresh once the run has started).
  std::vector<json> equipment;
  int equipmentToken = engine::Trace::AddWriter([this](const json& ev) {
    if (ev.value("kind", "") == "equipment") equipment.push_back(ev);
  });
  ~EquipmentTest() override { engine::Trace::RemoveWriter(equipmentToken); }

  // Stores `name` as owned (two of a consumable, level 2 of a charm) and equipped, as a
  // purchase and the equip screen would have left the save.
  static void Preset(PlayerData& data, const std::string& name) {
    ItemCatalogue c;
    for (size_t i = 0; i < c.consumables.size(); ++i)
      if (c.consumables[i]->displayName == name) {
        data.consumables[i] = 2;
        data.consumablesEquipped[i] = true;
      }
    for (size_t i = 0; i < c.charms.size(); ++i)
      if (c.charms[i]->displayName == name) {
        data.charms[i] = 2;
        data.charmEquipped = static_cast<int32_t>(i);
      }
    for (size_t i = 0; i < c.specials.size(); ++i)
      if (c.specials[i]->displayName == name) {
        data.specials[i] = true;
        data.specialEquipped = static_cast<int32_t>(i);
      }
    for (size_t i = 0; i < c.legendaries.size(); ++i)
      if (c.legendaries[i]->displayName == name) {
        data.legendaries[i] = true;
        data.legendaryEquipped = static_cast<int32_t>(i);
      }
  }
  // The save holds these items equipped; then the game screen loads and a run starts.
  void PlayWith(std::initializer_list<const char*> items, int difficulty = 1) {
    PlayerData data;
    for (const char* name : items) Preset(data, name);
    data.Save();
    StartQuietRun(difficulty);
  }
  json State() const {
    json out;
    engine.WriteState(out);
    return out;
  }
  json Run() const { return State()["GameManager"]; }
  std::set<std::string> Activated() const {
    std::set<std::string> out;
    for (auto& ev : equipment)
      if (ev.value("op", "") == "activate") out.insert(ev.value("item", ""));
    return out;
  }
  int Breaks(const std::string& type) const { return static_cast<int>(Events("equipment", "type", type).size()); }
  std::string Sprite(const engine::Ref<engine::SceneObject>& icon) const {
    auto* img = icon ? icon->GetComponent<engine::Image>() : nullptr;
    return img ? img->sprite : std::string();
  }
  void StrikeAt(engine::SceneObject* enemy, float scale) {
    ASSERT_NE(enemy, nullptr);
    Step(2);
    ASSERT_TRUE(ring->isRingActive);
    ring->currentScale = scale;
    Tap("space");
  }
  // The points one award of 100 brings in the run as it is.
  int64_t Award100() {
    const int64_t before = gm->runScore.score;
    gm->StartUpdateScore(100);
    StepSeconds(2.0);
    return gm->runScore.score - before;
  }
  Upgradable& Charm() { return *Manager<InventoryManager>()->equippedCharm; }
  NonConsumable& Special() { return *Manager<InventoryManager>()->equippedSpecial; }
  NonConsumable& Legendary() { return *Manager<InventoryManager>()->equippedLegendary; }
  // No tier list, the hard ones included, holds a template of `type`.
  bool Banished(EnemyType type) const {
    for (const auto& list : spawner->tiers)
      if (EnemySpawner::EnemyTypeExists(type, list)) return false;
    return !EnemySpawner::EnemyTypeExists(type, spawner->tier6_Hard) &&
           !EnemySpawner::EnemyTypeExists(type, spawner->tier8_Hard);
  }
};

// What an equipped item must show once its run has started.
struct ItemCase {
  const char* item;
  std::function<void(EquipmentTest&)> check;
};

void BannedKind(EquipmentTest& t, EnemyType type) {
  EXPECT_TRUE(t.Banished(type));
  EXPECT_EQ(t.State()["EnemySpawner"]["bannedTypes"], json::array({testing::KindTypeName(type)}));
}

// Only the named flags of the run are up; the others stay down.
void OnlyFlags(EquipmentTest& t, std::set<std::string> up) {
  const json run = t.Run();
  for (const char* flag :
       {"isDragonTeardropAvailable", "isSteelPlateAvailable", "isLapisPlateAvailable", "isRealgarPlateAvailable",
        "isRabbitsFootEquipped", "isHeavenlySwordEquipped", "isUndyingLightEquipped", "isEightMirrorEquipped"})
    EXPECT_EQ(run[flag].get<bool>(), up.contains(flag)) << flag;
}

// Only the named icons show their item; every other slot shows its empty state.
void OnlyIcons(EquipmentTest& t, std::set<std::string> shown) {
  const json run = t.Run();
  for (const char* icon :
       {"dragonEquipped", "steelEquipped", "lapisEquipped", "realgarEquipped", "undyingLightEquipped", "charmEquipped"})
    EXPECT_EQ(run[icon].get<bool>(), shown.contains(icon)) << icon;
  const std::pair<engine::Ref<engine::SceneObject>, engine::Ref<engine::SceneObject>> pairs[] = {
      {t.gm->equipment.dragonEquipped, t.gm->equipment.dragonNone},
      {t.gm->equipment.steelEquipped, t.gm->equipment.steelNone},
      {t.gm->equipment.lapisEquipped, t.gm->equipment.lapisNone},
      {t.gm->equipment.realgarEquipped, t.gm->equipment.realgarNone},
      {t.gm->equipment.undyingLightEquipped, t.gm->equipment.undyingLightNone},
      {t.gm->equipment.charmEquipped, t.gm->equipment.charmNone}};
  for (const auto& [on, off] : pairs) EXPECT_NE(on->activeSelf(), off->activeSelf()) << "one of each pair shows";
}

// The world x of the main camera's right edge.
float RightEdge() {
  engine::Camera* cam = engine::Camera::main();
  EXPECT_NE(cam, nullptr);
  if (!cam) return 0.0f;
  return cam
      ->ScreenToWorldPoint({static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight()),
                            cam->transform().position().z})
      .x;
}

// Seen sooner, yet still walking in: the first enemy released is born wholly beyond
// the view's right edge, not in plain sight.
void FirstEnemyStartsOutOfView(EquipmentTest& t) {
  t.spawner->isActive = true;
  t.spawner->StartEnemyGenerator();
  for (int i = 0; i < 60 * 6 && !t.spawner->lastEnemy; ++i) t.Step(1);
  engine::SceneObject* first = t.spawner->lastEnemy.get();
  ASSERT_NE(first, nullptr) << "an enemy is released";
  const auto sprites = first->GetComponentsInChildren<engine::SpriteRenderer>();
  ASSERT_FALSE(sprites.empty());
  const float right = RightEdge();
  for (auto* sprite : sprites)
    EXPECT_GT(sprite->bounds().min().x, right)
        << first->name << " pops into view at x " << first->transform.position().x;
}

const ItemCase kItems[] = {
    {"Dragon's Teardrop",
     [](EquipmentTest& t) {
       OnlyFlags(t, {"isDragonTeardropAvailable"});
       OnlyIcons(t, {"dragonEquipped"});
     }},
    {"Steel Plate",
     [](EquipmentTest& t) {
       OnlyFlags(t, {"isSteelPlateAvailable"});
       OnlyIcons(t, {"steelEquipped"});
     }},
    {"Lapis Lazuli Plate",
     [](EquipmentTest& t) {
       OnlyFlags(t, {"isLapisPlateAvailable"});
       OnlyIcons(t, {"lapisEquipped"});
     }},
    {"Realgar Plate",
     [](EquipmentTest& t) {
       OnlyFlags(t, {"isRealgarPlateAvailable"});
       OnlyIcons(t, {"realgarEquipped"});
     }},
    {"Jizo Statue",
     [](EquipmentTest& t) {
       EXPECT_FALSE(t.Activated().contains("Jizo Statue")) << "the statue slot is not activated";
       EXPECT_EQ(t.State()["InventoryManager"]["equippedStatue"], "Jizo Statue");
       OnlyFlags(t, {});
       OnlyIcons(t, {});
     }},
    {"Maneki Neko",
     [](EquipmentTest& t) {
       OnlyIcons(t, {"charmEquipped"});
       EXPECT_EQ(t.Sprite(t.gm->equipment.charmEquipped), "items/maneki_neko");
       EXPECT_EQ(t.Award100(), static_cast<int64_t>(100 * t.gm->scoreMult)) << "coins only, not points";
     }},
    {"Komainu",
     [](EquipmentTest& t) {
       OnlyIcons(t, {"charmEquipped"});
       EXPECT_EQ(t.Sprite(t.gm->equipment.charmEquipped), "items/komainu");
       const int32_t v = t.Charm().GetUpgradeValue();
       EXPECT_GT(v, 1);
       EXPECT_EQ(t.Award100(), static_cast<int64_t>(100 * v * t.gm->scoreMult));
     }},
    {"Hotei",
     [](EquipmentTest& t) {
       OnlyIcons(t, {"charmEquipped"});
       const int32_t v = t.Charm().GetUpgradeValue();
       EXPECT_GT(v, 0);
       EXPECT_EQ(t.Run()["timeStart"].get<float>(), static_cast<float>(GameMenu::GetDifficultyStartTime() + v));
     }},
    {"Seven Lucky Gods",
     [](EquipmentTest& t) {
       OnlyIcons(t, {"charmEquipped"});
       EXPECT_EQ(t.Sprite(t.gm->equipment.charmEquipped), "items/seven_lucky_gods");
       EXPECT_EQ(t.Run()["timeStart"].get<float>(), static_cast<float>(GameMenu::GetDifficultyStartTime()));
     }},
    {"Tanuki Pendant", [](EquipmentTest& t) { BannedKind(t, testing::KindType("CITIZEN")); }},
    {"Hydra Pendant", [](EquipmentTest& t) { BannedKind(t, testing::KindType("DOUBLE_ATTACK")); }},
    {"Phoenix Pendant", [](EquipmentTest& t) { BannedKind(t, testing::KindType("RUN")); }},
    {"Fish-Eyed Monocular",
     [](EquipmentTest& t) {
       const float dx = t.Special().value;
       EXPECT_GT(dx, 0.0f);
       EXPECT_FLOAT_EQ(t.Run()["spawnPositions"][0].get<float>(), -dx);
       // The spawn point: the screen's right edge and the offset, moved by the shift.
       const float unshifted = t.spawner->positionOffset + RightEdge() * t.spawner->position.x;
       EXPECT_NEAR(t.State()["EnemySpawner"]["spawnPoint"][0].get<float>(), unshifted - dx, 1e-3);
       EXPECT_TRUE(t.State()["EnemySpawner"]["bannedTypes"].empty());
       FirstEnemyStartsOutOfView(t);
     }},
    {"White Rabbit's Foot",
     [](EquipmentTest& t) {
       OnlyFlags(t, {"isRabbitsFootEquipped"});
       t.gm->IncrementStreak();
       t.gm->IncrementStreak();
       EXPECT_EQ(t.Run()["currStreakMult"], 2) << "x2 at the second kill, not the third";
     }},
    {"Black Tortoise Pendant",
     [](EquipmentTest& t) {
       BannedKind(t, testing::KindType("WALK"));
       EXPECT_EQ(t.State()["EnemySpawner"]["currentTier"], "tier2");
     }},
    {"White Tiger Pendant", [](EquipmentTest& t) { BannedKind(t, testing::KindType("SPIN")); }},
    {"Eight-Span Mirror",
     [](EquipmentTest& t) {
       OnlyFlags(t, {"isEightMirrorEquipped"});
       ASSERT_TRUE(t.gm->deathObj);
       EXPECT_EQ(t.gm->deathObj->tag(), "DeathWarningMirror");
       for (const auto& o : engine::Engine::Get().objects())
         if (o->tag() == "DeathWarning") {
           EXPECT_FALSE(o->activeSelf()) << "only the mirror's warning stays";
         }
       EXPECT_FLOAT_EQ(t.gm->hud->streakFire->transform.localScale.x, 12.5f);
       ASSERT_NE(engine::Camera::main(), nullptr);
       EXPECT_GT(engine::Camera::main()->orthographicSize, 80.0f) << "the wider view";
       // The death frame covers the wider view, centred on it.
       const engine::Camera* cam = engine::Camera::main();
       auto* frame = t.gm->deathObj->GetComponentInChildren<engine::SpriteRenderer>(true);
       ASSERT_NE(frame, nullptr);
       const engine::Bounds b = frame->bounds();
       const glm::vec3 at = cam->transform().position();
       EXPECT_NEAR(b.center.x, at.x, 0.5f);
       EXPECT_NEAR(b.center.y, at.y, 0.5f);
       EXPECT_GE(b.extents.x, cam->orthographicSize * cam->aspect());
       EXPECT_GE(b.extents.y, cam->orthographicSize);
     }},
    {"Heavenly Sword",
     [](EquipmentTest& t) {
       OnlyFlags(t, {"isHeavenlySwordEquipped"});
       EXPECT_TRUE(t.State()["PlayerAnimationManager"]["isHeavenlySwordEquipped"].get<bool>());
       t.pam->ThrowSmokeBomb();
       t.Step(2);
       t.pam->ThrowSmokeBomb();
       t.Step(1);
       EXPECT_TRUE(t.pam->isTeleporting2) << "a second smoke follows the first";
     }},
    {"Grand Jewel",
     [](EquipmentTest& t) {
       const float jewel = t.Legendary().value;
       EXPECT_GT(jewel, 2.0f);
       EXPECT_FLOAT_EQ(t.Run()["sprintMult"].get<float>(), jewel);
       EXPECT_FLOAT_EQ(t.pam->sprintMult, jewel) << "the ninja sprints at the jewel's factor";
     }},
    {"Undying Light of Amaterasu",
     [](EquipmentTest& t) {
       OnlyFlags(t, {"isUndyingLightEquipped"});
       OnlyIcons(t, {"undyingLightEquipped"});
       t.SetSprinting(true);
       engine::SceneObject* walker = t.EnemyOnPlayer("Assassin_Walk");
       t.Step(3);
       EXPECT_FALSE(t.gm->player->GetComponent<DestroyByEnemy>()->isPlayerDead);
       EXPECT_FALSE(walker->activeSelf()) << "the sprinting ninja's touch destroys it";
     }},
};

struct EachItem : EquipmentTest, ::testing::WithParamInterface<ItemCase> {};

TEST_P(EachItem, ShowsItsEffectInTheRun) {
  const ItemCase& c = GetParam();
  PlayWith({c.item});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(State()["InventoryManager"]["playerInventory"].size(), 1u) << "the save was read";
  if (std::string(c.item) != "Jizo Statue") {
    EXPECT_EQ(Activated(), std::set<std::string>{c.item});
  }
  c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EachItem, ::testing::ValuesIn(kItems),
                         [](const ::testing::TestParamInfo<ItemCase>& info) {
                           std::string name;
                           for (char ch : std::string(info.param.item))
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           return name;
                         });

TEST_F(EquipmentTest, TheMonocularsEnemiesWalkInUnderTheMirrorsWiderViewToo) {
  PlayWith({"Fish-Eyed Monocular", "Eight-Span Mirror"});
  ASSERT_FALSE(HasFatalFailure());
  FirstEnemyStartsOutOfView(*this);
}

// Each plate takes exactly one contact of its kinds, breaks frozen with its icon emptied,
// and is stored used up at once with its counter; the next such contact kills.
struct PlateCase {
  const char* plate;
  const char* enemy;
  const char* type;     // the break's equipment type
  int index;            // in the consumables' stored order
  const char* counter;  // the statistic's stored key
  bool GameManager::*available;
  engine::Ref<engine::SceneObject> RunEquipment::*icon;
};

const PlateCase kPlates[] = {
    {"Steel Plate", "Assassin_Run", "Steel", 1, "steelPlatesBroken", &GameManager::isSteelPlateAvailable,
     &RunEquipment::steelEquipped},
    {"Lapis Lazuli Plate", "Assassin_JumpAttack", "Lazulite", 2, "lapisPlatesBroken",
     &GameManager::isLapisPlateAvailable, &RunEquipment::lapisEquipped},
    {"Realgar Plate", "Assassin_Dash", "Realgar", 3, "realgarPlatesBroken", &GameManager::isRealgarPlateAvailable,
     &RunEquipment::realgarEquipped},
};

struct EachPlate : EquipmentTest, ::testing::WithParamInterface<PlateCase> {};

TEST_P(EachPlate, TakesExactlyOneMatchingContact) {
  const PlateCase& c = GetParam();
  PlayWith({c.plate});
  ASSERT_FALSE(HasFatalFailure());
  trace.clear();
  engine::SceneObject* first = EnemyOnPlayer(c.enemy);
  Step(3);
  EXPECT_FALSE(gm->player->GetComponent<DestroyByEnemy>()->isPlayerDead);
  EXPECT_FALSE(gm->*c.available);
  EXPECT_EQ(Breaks(c.type), 1);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the game stands still while it breaks";
  EXPECT_TRUE(PauseMenu::isPaused);
  EXPECT_EQ(Sounds("break"), 1);

  // Stored at once, before any pause or quit: one plate fewer, and its counter.
  PlayerData stored;
  ASSERT_TRUE(stored.Load());
  EXPECT_EQ(stored.consumables[static_cast<size_t>(c.index)], 1);
  EXPECT_EQ(engine::Storage::Save().GetLong(c.counter), 1);

  WaitOutBreaks();
  EXPECT_FALSE((gm->equipment.*c.icon)->activeSelf()) << "the icon shows its empty slot";
  EXPECT_FALSE(PauseMenu::isPaused);
  EXPECT_GT(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(Sounds("breakPause"), 1);
  SceneObjectUtil::Destroy(first);
  Step(1);

  EnemyOnPlayer(c.enemy);
  Step(3);
  EXPECT_TRUE(gm->player->GetComponent<DestroyByEnemy>()->isPlayerDead) << "a second one finds no plate";
  EXPECT_EQ(Breaks(c.type), 1);
}

INSTANTIATE_TEST_SUITE_P(Plates, EachPlate, ::testing::ValuesIn(kPlates),
                         [](const ::testing::TestParamInfo<PlateCase>& info) { return std::string(info.param.type); });

// Two breaks that overlap share one frozen stretch: the first ending leaves the game
// frozen for the second, and the last gives back the time scale the first found
// (not the 0 of the first break, which would freeze the game for good).
TEST_F(EquipmentTest, OverlappingBreaksGiveBackTheTimeScaleOnce) {
  PlayWith({"Steel Plate", "Realgar Plate"});
  ASSERT_FALSE(HasFatalFailure());
  engine::Time::SetTimeScale(0.5f);  // a slow motion was running
  gm->StartRoutine(gm->BreakEquipment({0, 0, 0}, GameManager::EquipmentType::Steel));
  StepSeconds(0.3);
  gm->StartRoutine(gm->BreakEquipment({0, 0, 0}, GameManager::EquipmentType::Realgar));
  EXPECT_EQ(gm->equipment.breaksPlaying, 2);
  for (int i = 0; i < 600 && gm->equipment.breaksPlaying == 2; ++i) Step(1);
  ASSERT_EQ(gm->equipment.breaksPlaying, 1) << "the first break ended";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "still frozen for the second";
  EXPECT_TRUE(PauseMenu::isPaused);
  WaitOutBreaks();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  EXPECT_FALSE(PauseMenu::isPaused);
  EXPECT_TRUE(gm->pauseButton->activeSelf());
}

// The teardrop takes the first disgrace whole (no points lost, no text) and is gone;
// the second disgrace costs its 500.
TEST_F(EquipmentTest, TheTeardropTakesExactlyOneDisgrace) {
  PlayWith({"Dragon's Teardrop"});
  trace.clear();
  gm->runScore.score = 1000;
  StrikeAt(StandingEnemy("Assassin_Citizen", 60.0f), 2.0f);
  EXPECT_EQ(Breaks("DragonsTeardrop"), 1);
  WaitOutBreaks();
  StepSeconds(2.0);
  EXPECT_EQ(gm->runScore.score, 1000);
  EXPECT_EQ(Texts("Nooooooooo!"), 0);
  EXPECT_EQ(gm->runScore.currDisgracefulKillCount, 0);
  EXPECT_EQ(StatsData::Instance()->dragonTeardropsUsed, 1);
  EXPECT_FALSE(gm->equipment.dragonEquipped->activeSelf());
  PlayerData stored;
  ASSERT_TRUE(stored.Load());
  EXPECT_EQ(stored.consumables[0], 1);
  EXPECT_EQ(engine::Storage::Save().GetLong("dragonTeardropsUsed"), 1);

  for (auto* e : engine.FindGameObjectsWithTag("Enemy")) SceneObjectUtil::Destroy(e);
  Step(1);
  StrikeAt(StandingEnemy("Assassin_Citizen", 60.0f), 2.0f);
  StepSeconds(2.0);
  EXPECT_EQ(Breaks("DragonsTeardrop"), 1);
  EXPECT_EQ(Texts("Nooooooooo!"), 1);
  EXPECT_EQ(gm->runScore.score, 500);
}

// The last teardrop used up leaves the slot empty, in memory and in the save.
TEST_F(EquipmentTest, TheLastOneUsedUpEmptiesItsSlot) {
  PlayerData data;
  Preset(data, "Dragon's Teardrop");
  data.consumables[0] = 1;
  data.Save();
  StartQuietRun();
  StrikeAt(StandingEnemy("Assassin_Citizen", 60.0f), 2.0f);
  WaitOutBreaks();
  EXPECT_EQ(State()["InventoryManager"]["equippedDragon"], nullptr);
  PlayerData stored;
  ASSERT_TRUE(stored.Load());
  EXPECT_EQ(stored.consumables[0], 0);
  EXPECT_FALSE(stored.consumablesEquipped[0]);
}

// Ten minutes of play; the sanitizer build plays many times slower and takes one, which
// still passes every tier many times over (on Hard each counted enemy moves it on).
#if defined(__SANITIZE_ADDRESS__)
constexpr int kBannedRunSeconds = 60;
#else
constexpr int kBannedRunSeconds = 600;
#endif

// On Hard the hard tier lists come in after the equipment is activated; a banned kind
// must still never come, in any tier, over a long run played by the bot.
TEST_F(EquipmentTest, ABannedKindNeverComesOnHard) {
  PlayWith({"Hydra Pendant"}, 2);
  ASSERT_GT(gm->scoreMult, 1.0f) << "a hard level";
  spawner->isActive = true;
  spawner->StartEnemyGenerator();
  std::set<std::string> tiersReleasing;
  int released = 0, banned = 0;
  const int token = engine::Log::AddListener([&](engine::LogLevel, std::string_view text) {
    if (!text.starts_with("Spawned ")) return;
    ++released;
    tiersReleasing.insert(spawner->CurrentTierName());
    if (text.find("Assassin_DoubleAttack") != std::string_view::npos) ++banned;
  });
  AutoPlayer bot(AutoPlayer::Skill::Perfect, false, 11);
  // At 30 frames a second (the bot reads the ring each frame either way).
  for (int i = 0; i < kBannedRunSeconds * 30; ++i) {
    bot.BeforeFrame(engine);
    // The whole span is played, whatever reaches the ninja and however long it takes.
    pam->isInvulnerable = true;
    gm->timeRemaining = 100.0f;
    Step(1, 1.0f / 30.0f);
  }
  EXPECT_TRUE(GameManager::gameStarted);
  engine::Log::RemoveListener(token);
  EXPECT_GT(released, kBannedRunSeconds / 6);
  EXPECT_EQ(banned, 0);
  // The last list, one of Hard's own, is played (a perfect kill that counts several
  // enemies at once carries the run past the tiers between without a release; every
  // list is checked for the banned kind below).
  EXPECT_TRUE(tiersReleasing.contains("tier8"));
  EXPECT_TRUE(Banished(testing::KindType("DOUBLE_ATTACK")));
}

}  // namespace
}  // namespace zanshin
