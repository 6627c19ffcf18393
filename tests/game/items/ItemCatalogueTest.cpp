// The item catalogue: one row per item with its record kind, slot and what activating
// it at the start of a run does; the charms' queries, texts and run-end effect; and
// tuned values that do not fit.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/items/ItemCatalogue.h"
#include "game/records/RunData.h"
#include "game/shared/GameRun.h"
#include "game/util/Assets.h"
#include "support/GameFixture.h"

namespace zanshin {
namespace {

// Builds item catalogues and judges their records by what activating them does. Activate()
// receives a RecordingEffects, which logs the callbacks and owns a FakeRun whose inherited fields
// the item changes; Effect() folds both into one string to compare with the expected text. Rows()
// supplies an empty JSON object, so the catalogue falls back on its own values, while the two
// tuning tests pass JSON of their own and compare the result with such a plain catalogue. The
// charm tests set the level by hand and then read the queries, the description or the run-end
// badge.
class FakeRun : public GameRun {
 public:
  // The overrides do nothing or give a fixed answer. The flags and sprintMult that the tests read
  // are fields inherited from GameRun, so a change to them shows without help from this class.
  bool IsPlayerSprinting() const override { return false; }
  bool IsPlayerDead() const override { return false; }
  bool PlayerAliveCheck() const override { return true; }
  void StartUpdateScore(int) override {}
  void StartUpdateTime(int) override {}
  // A lone co_return makes this a coroutine that finishes without waiting for anything, which is
  // enough to supply the Routine that the interface asks for.
  engine::Routine UpdateScore(int) override { co_return; }
  engine::Routine UpdateTime(int) override { co_return; }
  void SetDustParticle(float) override {}
  float GetDustParticleSpeed() const override { return 1.0f; }
  void ManipulateTime(float, float) override {}
  void SetButtons(bool) override {}
  void SlowCloudSpeed() override {}
  bool UpdateEquipment(EnemyType) override { return false; }
  void UndyingLightDestroyEnemy(engine::SceneObject*) override {}
  bool DragonTeardropCheck() override { return false; }
  void IncrementStreak() override {}
  void ResetStreak() override {}
  void IncPerfectKill() override {}
  void IncGreatKill() override {}
  void IncOkayKill() override {}
  void IncAwfulKill() override {}
  void IncDisgracefulKill() override {}
  void TakeStrike(const StrikeOutcome&) override {}
  void TakePass(const PassOutcome&) override {}
  void EnemyPassed() override {}
  void CitizenSaved() override {}
  void StopEnemySpawner() override {}
  void OnPlayerKilled() override {}
};

// Records every call and, after activation, every item flag that moved.
class RecordingEffects : public ItemEffects {
 public:
  // The run's flags and the call list both accumulate, so each activation under test needs a
  // recorder of its own.
  FakeRun run;
  std::vector<std::string> calls;
  GameRun& Run() override { return run; }
  void SetIcon(SlotType slot, bool on) override {
    // A slot missing from this map, such as Special or Statue, is logged as "?", so an unexpected
    // icon call shows up as a mismatch and is not lost. Every legendary item reports as "light",
    // whichever one it is.
    static const std::map<SlotType, const char*> kNames = {
        {SlotType::dragonTeardrop, "dragon"}, {SlotType::Steel, "steel"}, {SlotType::Lapis, "lapis"},
        {SlotType::Realgar, "realgar"},       {SlotType::Charm, "charm"}, {SlotType::Legendary, "light"}};
    calls.push_back(Icon(kNames.contains(slot) ? kNames.at(slot) : "?", on));
  }
  void RemoveEnemyType(EnemyType type) override { calls.push_back("remove " + std::to_string(static_cast<int>(type))); }
  void BanKindsOf(const std::string& itemId) override { calls.push_back("ban " + itemId); }
  // The shift is cut to a whole number for the text, so 16.0 reads "shift 16" and a fraction would
  // not be seen.
  void ShiftSpawnPositions(float dx) override { calls.push_back("shift " + std::to_string(static_cast<int>(dx))); }

  // Calls and moved flags, one string.
  std::string Effect() const {
    // The order of the result is fixed: calls as they were made, then raised flags in the order of
    // the table below, then the sprint factor. Expected strings must follow this order even if an
    // item sets its flag before it asks for its icon.
    std::string out;
    for (const auto& c : calls) out += (out.empty() ? "" : ", ") + c;
    const std::pair<const char*, bool> flags[] = {{"isDragonTeardropAvailable", run.isDragonTeardropAvailable},
                                                  {"isSteelPlateAvailable", run.isSteelPlateAvailable},
                                                  {"isLapisPlateAvailable", run.isLapisPlateAvailable},
                                                  {"isRealgarPlateAvailable", run.isRealgarPlateAvailable},
                                                  {"isRabbitsFootEquipped", run.isRabbitsFootEquipped},
                                                  {"isHeavenlySwordEquipped", run.isHeavenlySwordEquipped},
                                                  {"isUndyingLightEquipped", run.isUndyingLightEquipped},
                                                  {"isEightMirrorEquipped", run.isEightMirrorEquipped}};
    for (const auto& [name, on] : flags)
      if (on) out += (out.empty() ? "" : ", ") + std::string(name);
    // The factor is compared with that of a fresh FakeRun, so the default need not be repeated
    // here and an untouched factor adds nothing. The printed value loses its fraction.
    if (run.sprintMult != FakeRun().sprintMult)
      out += (out.empty() ? "" : ", ") + std::string("sprintMult ") + std::to_string(static_cast<int>(run.sprintMult));
    // An explicit word for no effect, so that a row expecting nothing says so openly.
    return out.empty() ? "none" : out;
  }

 private:
  static std::string Icon(const char* which, bool on) { return std::string(which) + " icon " + (on ? "on" : "off"); }
};

struct CatalogueCase {
  const char* name;
  ItemType type;
  SlotType slot;
  // The exact string RecordingEffects::Effect() must give after one activation, with its parts
  // separated by a comma and a space.
  const char* effect;
};

// The catalogue as the game's design lists it, item by item.
const CatalogueCase kCatalogue[] = {
    {"Dragon's Teardrop", ItemType::Consumable, SlotType::dragonTeardrop, "dragon icon on, isDragonTeardropAvailable"},
    {"Steel Plate", ItemType::Consumable, SlotType::Steel, "steel icon on, isSteelPlateAvailable"},
    {"Lapis Lazuli Plate", ItemType::Consumable, SlotType::Lapis, "lapis icon on, isLapisPlateAvailable"},
    {"Realgar Plate", ItemType::Consumable, SlotType::Realgar, "realgar icon on, isRealgarPlateAvailable"},
    {"Jizo Statue", ItemType::Consumable, SlotType::Statue, "none"},
    {"Maneki Neko", ItemType::Upgradable, SlotType::Charm, "charm icon on"},
    {"Komainu", ItemType::Upgradable, SlotType::Charm, "charm icon on"},
    {"Hotei", ItemType::Upgradable, SlotType::Charm, "charm icon on"},
    {"Seven Lucky Gods", ItemType::Upgradable, SlotType::Charm, "charm icon on"},
    {"Tanuki Pendant", ItemType::NonConsumable, SlotType::Special, "ban tanuki_pendant"},
    {"Hydra Pendant", ItemType::NonConsumable, SlotType::Special, "ban hydra_pendant"},
    {"Phoenix Pendant", ItemType::NonConsumable, SlotType::Special, "ban phoenix_pendant"},
    {"Fish-Eyed Monocular", ItemType::NonConsumable, SlotType::Special, "shift 16"},
    {"White Rabbit's Foot", ItemType::NonConsumable, SlotType::Special, "isRabbitsFootEquipped"},
    {"Black Tortoise Pendant", ItemType::NonConsumable, SlotType::Special, "ban black_tortoise_pendant"},
    {"White Tiger Pendant", ItemType::NonConsumable, SlotType::Special, "ban white_tiger_pendant"},
    {"Eight-Span Mirror", ItemType::NonConsumable, SlotType::Legendary, "isEightMirrorEquipped"},
    {"Heavenly Sword", ItemType::NonConsumable, SlotType::Legendary, "isHeavenlySwordEquipped"},
    {"Grand Jewel", ItemType::NonConsumable, SlotType::Legendary, "sprintMult 3"},
    {"Undying Light of Amaterasu", ItemType::NonConsumable, SlotType::Legendary,
     "light icon on, isUndyingLightEquipped"},
};

// Joins the four lists in the order kCatalogue is written in: consumables, charms, specials,
// legendaries. The run-start test pairs the two by index, so changing the order here breaks every
// pairing after the change. The pointers are borrowed, and the catalogue must outlive them.
std::vector<GameItem*> AllItems(ItemCatalogue& c) {
  std::vector<GameItem*> out;
  for (auto& i : c.consumables) out.push_back(i.get());
  for (auto& i : c.charms) out.push_back(i.get());
  for (auto& i : c.specials) out.push_back(i.get());
  for (auto& i : c.legendaries) out.push_back(i.get());
  return out;
}

class ItemCatalogueTest : public testing::GameFixture {
 protected:
  // The catalogue's own rows, whatever the shipped tuning says.
  static nlohmann::json Rows() { return nlohmann::json::object(); }
};

TEST_F(ItemCatalogueTest, TheShippedTuningIsAcceptedWhole) {
  // The default constructor takes the shipped tuning. Acceptance is read from silence: a log line
  // naming items.json counts as a complaint about one of its values.
  ItemCatalogue shipped;
  for (const auto& ev : Events("log"))
    EXPECT_EQ(ev.value("text", "").find("items.json"), std::string::npos) << ev.dump();
  // Each row must end up in exactly one of the four lists, so their sizes add up to the number of
  // rows.
  EXPECT_EQ(shipped.consumables.size() + shipped.charms.size() + shipped.specials.size() + shipped.legendaries.size(),
            CatalogueRows().size());
}

TEST_F(ItemCatalogueTest, EveryItemHasItsKindSlotAndRunStartEffect) {
  ItemCatalogue catalogue{Rows()};
  const auto items = AllItems(catalogue);
  // This must be an ASSERT, because the loop below uses one index for both lists and would read
  // past the end of the shorter one.
  ASSERT_EQ(items.size(), std::size(kCatalogue));
  // The lists keep the stored orders: the rows' order is the design's.
  for (size_t i = 0; i < items.size(); ++i) {
    const CatalogueCase& c = kCatalogue[i];
    SCOPED_TRACE(c.name);
    GameItem& item = *items[i];
    EXPECT_EQ(item.displayName, c.name);
    EXPECT_EQ(item.type, c.type);
    EXPECT_EQ(item.slot, c.slot);
    EXPECT_FALSE(item.description.empty());
    EXPECT_GT(item.cost, 0);
    EXPECT_TRUE(item.image.starts_with("items/")) << item.image;
    // The image is a path without folder root or extension: "items/tanuki_pendant" stands for
    // sprites/items/tanuki_pendant.svg among the assets.
    EXPECT_TRUE(std::filesystem::exists(AssetPath("sprites/" + item.image + ".svg"))) << item.image;
    RecordingEffects fx;
    item.Activate(fx);
    EXPECT_EQ(fx.Effect(), c.effect);
  }
}

TEST_F(ItemCatalogueTest, EmptySlotRecordsDoNothingWhenActivated) {
  ItemCatalogue catalogue{Rows()};
  // The inventory keeps these records in its empty slots, so activating one has to be harmless; a
  // caller can then activate a slot without asking whether it is filled.
  for (GameItem* item : std::initializer_list<GameItem*>{&catalogue.nullConsumable, &catalogue.nullNonConsumable,
                                                         &catalogue.nullUpgradable}) {
    RecordingEffects fx;
    item->Activate(fx);
    EXPECT_EQ(fx.Effect(), "none");
    EXPECT_EQ(item->type, ItemType::Null);
  }
}

TEST_F(ItemCatalogueTest, OneRecordCanCarryASpecialAndALegendaryStep) {
  NonConsumable both;
  // The steps run from a list on the record, so one item can have several. The flag step names its
  // field in its own parameter, while the sprint step takes its number from the record's value,
  // here 4.
  both.effects = {{ItemEffect::Kind::RunFlag, "isRabbitsFootEquipped"}, {ItemEffect::Kind::SprintFactor}};
  both.value = 4.0f;
  RecordingEffects fx;
  both.Activate(fx);
  EXPECT_EQ(fx.Effect(), "isRabbitsFootEquipped, sprintMult 4");
}

TEST_F(ItemCatalogueTest, CharmQueriesAnswerOnlyForTheirOwnKind) {
  ItemCatalogue catalogue{Rows()};
  struct Query {
    CharmType type;
    // A charm of another kind answers with the neutral number: 1 for the two multipliers and 0 for
    // the two amounts of seconds. Callers can multiply or add the answer without checking which
    // charm is worn.
    int32_t score, coin, start, orb;  // at level 2
  };
  // At level 2 the tuned values are Maneki 3, Komainu 3, Hotei 10, Seven Lucky Gods 2.
  const Query queries[] = {{CharmType::ManekiNeko, 1, 3, 0, 0},
                           {CharmType::Komainu, 3, 1, 0, 0},
                           {CharmType::Hotei, 1, 1, 10, 0},
                           {CharmType::SevenLuckyGods, 1, 1, 0, 2},
                           {CharmType::Null, 1, 1, 0, 0}};
  for (const Query& q : queries) {
    // Starts from the null record so that the CharmType::Null row, which no charm in the list
    // matches, still has something to query. It must answer neutrally even with its level set to
    // 2.
    Upgradable* charm = &catalogue.nullUpgradable;
    for (auto& c : catalogue.charms)
      if (c->charmType == q.type) charm = c.get();
    SCOPED_TRACE(static_cast<int>(q.type));
    charm->upgradeIndex = 2;
    EXPECT_EQ(charm->GetScoreMult(), q.score);
    EXPECT_EQ(charm->GetCoinMult(), q.coin);
    EXPECT_EQ(charm->GetStartTimeValue(), q.start);
    EXPECT_EQ(charm->GetTimeOrbValue(), q.orb);
  }
}

TEST_F(ItemCatalogueTest, CharmDescriptionsStateTheCurrentLevel) {
  ItemCatalogue catalogue{Rows()};
  struct Text {
    CharmType type;
    int32_t level;
    const char* sentence;
  };
  const Text texts[] = {{CharmType::ManekiNeko, 1, " Current coin mulitplier is 2x."},
                        {CharmType::Komainu, 4, " Current score multiplier is 5x."},
                        {CharmType::Hotei, 3, " Currently gain 15 additional seconds."},
                        // the orb's own 3 seconds are counted in: value 2 reads as 5
                        {CharmType::SevenLuckyGods, 2, " Currently gain 5 seconds from each time orb collected."}};
  for (const Text& t : texts) {
    for (auto& c : catalogue.charms) {
      if (c->charmType != t.type) continue;
      c->upgradeIndex = t.level;
      // upgradeIndex is a plain field, so writing it does not touch the text; SetDescription() has
      // to be called after the level changes.
      c->SetDescription();
      EXPECT_EQ(c->upgradeDescription, t.sentence);
      EXPECT_EQ(c->description, c->defaultDescription + t.sentence);
    }
  }
}

TEST_F(ItemCatalogueTest, AStoredLevelBeyondTheTablesReadsAsTheTopLevel) {
  ItemCatalogue catalogue{Rows()};
  Upgradable& maneki = *catalogue.charms[0];
  // Levels outside the table read its nearest end: 40 gives the last value and -3 the first, so a
  // bad stored level never indexes outside the vector. The null record gives 0.
  maneki.upgradeIndex = 40;
  EXPECT_EQ(maneki.GetUpgradeValue(), maneki.upgradeValue.back());
  maneki.upgradeIndex = -3;
  EXPECT_EQ(maneki.GetUpgradeValue(), maneki.upgradeValue.front());
  EXPECT_EQ(catalogue.nullUpgradable.GetUpgradeValue(), 0);
}

// Each call overwrites last, so it holds the latest badge only, and an empty string means that no
// badge was shown.
struct BadgeRecorder : CharmBadges {
  std::string last;
  void SetCoinMult(int32_t v) override { last = "coinMult " + std::to_string(v); }
  void SetCoinDiv(int32_t v) override { last = "coinDiv " + std::to_string(v); }
  void SetHoteiText(int32_t v) override { last = "hotei " + std::to_string(v); }
  void SetSevenLuckyGodsText(int32_t v) override { last = "sevenLucky " + std::to_string(v); }
};

TEST_F(ItemCatalogueTest, TheCharmAtTheRunsEndShowsItsBadgeAndNotesItselfInTheRunRecord) {
  ItemCatalogue catalogue{Rows()};
  struct End {
    CharmType type;
    const char* badge;
  };
  // The badges show the raw value at level 1. Seven Lucky Gods therefore reads 1 here, without the
  // orb's own 3 seconds that its description adds in.
  const End ends[] = {{CharmType::ManekiNeko, "coinMult 2"},
                      {CharmType::Komainu, "coinDiv 2"},
                      {CharmType::Hotei, "hotei 5"},
                      {CharmType::SevenLuckyGods, "sevenLucky 1"}};
  for (const End& e : ends) {
    for (auto& c : catalogue.charms) {
      if (c->charmType != e.type) continue;
      c->upgradeIndex = 1;
      // A new run record for each charm, so the replay below can come only from the charm just
      // activated.
      RunData run;
      BadgeRecorder shown, again;
      // One call does two jobs: it shows the badge on the given screen and notes it in the run
      // record, from which SetCharmUI can show it again without the charm.
      c->ResultsActivate(shown, run);
      EXPECT_EQ(shown.last, e.badge);
      // The run record repeats the same badge on a second showing.
      run.SetCharmUI(again);
      EXPECT_EQ(again.last, e.badge);
    }
  }
  // With the null charm nothing is shown and nothing is noted, so replaying the fresh record
  // leaves the recorder empty as well.
  RunData run;
  BadgeRecorder none;
  catalogue.nullUpgradable.ResultsActivate(none, run);
  run.SetCharmUI(none);
  EXPECT_EQ(none.last, "");
}

TEST_F(ItemCatalogueTest, TunedValuesThatDoNotFitKeepTheCataloguesOwn) {
  // Values are judged field by field, so a refused one leaves its own field at the catalogue's
  // value. Hotei's list of three prices is refused for its length, while Maneki Neko's five are
  // taken, closing 0 included: that entry belongs to the top level, after which there is nothing
  // left to buy.
  ItemCatalogue tuned(nlohmann::json::parse(R"({"items": {
      "steel_plate": {"cost": 123, "max": 5},
      "realgar_plate": {"cost": -4, "max": 0},
      "komainu": {"upgradeValue": [1, 0, 2, 3, 4]},
      "hotei": {"upgradeCost": [1, 2, 3]},
      "maneki_neko": {"upgradeCost": [10, 20, 30, 40, 0]},
      "grand_jewel": {"value": 0.5},
      "jizo_statue": {"displayName": "Steel Plate"}}})"));
  ItemCatalogue plain(nlohmann::json::object());
  EXPECT_EQ(tuned.consumables[1]->cost, 123);
  EXPECT_EQ(tuned.consumables[1]->max, 5);
  EXPECT_EQ(tuned.consumables[3]->cost, plain.consumables[3]->cost);
  // A limit of 0 would make the plate impossible to hold, so the catalogue's 99 stays.
  EXPECT_EQ(tuned.consumables[3]->max, 99);
  // A Komainu value of 0 would divide the coins by zero.
  EXPECT_EQ(tuned.charms[1]->upgradeValue, plain.charms[1]->upgradeValue);
  EXPECT_EQ(tuned.charms[2]->upgradeCost, plain.charms[2]->upgradeCost);
  EXPECT_EQ(tuned.charms[0]->upgradeCost, (std::vector<int32_t>{10, 20, 30, 40, 0}));
  // A charm's cost follows its price table, so replacing the table must also move the starting
  // price to the new first entry, 10.
  EXPECT_EQ(tuned.charms[0]->cost, 10);
  EXPECT_EQ(tuned.legendaries[2]->value, plain.legendaries[2]->value);
  // Names key the inventory: a second "Steel Plate" is refused.
  EXPECT_EQ(tuned.consumables[4]->displayName, "Jizo Statue");
}

TEST_F(ItemCatalogueTest, AnIdTheRowsDoNotKnowAddsAnItemOnlyWhenItCanBeOne) {
  // Three entries are complete enough to become items. The others each lack or break one thing:
  // the slot, a slot that takes new items, the name, a known effect, a unique name, or being an
  // object at all.
  ItemCatalogue tuned(nlohmann::json::parse(R"({"items": {
      "ward": {"slot": "Special", "displayName": "Ward", "cost": 250, "effect": "banKinds", "icon": "tanuki_pendant"},
      "lamp": {"slot": "Legendary", "displayName": "Lamp", "effect": "runFlag", "param": "isHeavenlySwordEquipped",
               "showsIcon": true},
      "boots": {"slot": "Legendary", "displayName": "Boots", "effect": "sprintFactor", "value": 4},
      "no_slot": {"displayName": "Nowhere", "effect": "none"},
      "plate": {"slot": "Steel", "displayName": "Second Plate", "effect": "none"},
      "no_name": {"slot": "Special", "effect": "none"},
      "odd_effect": {"slot": "Special", "displayName": "Odd", "effect": "teleport"},
      "twin": {"slot": "Special", "displayName": "Tanuki Pendant", "effect": "none"},
      "text": "not an object"}})"));
  ItemCatalogue plain(nlohmann::json::object());
  // The size checks also cover the entries that cannot be looked up by name, "no_name" and "text":
  // had either been added, a list would be longer than expected.
  ASSERT_EQ(tuned.specials.size(), plain.specials.size() + 1) << "the ward";
  ASSERT_EQ(tuned.legendaries.size(), plain.legendaries.size() + 2);
  EXPECT_EQ(tuned.consumables.size(), plain.consumables.size())
      << "only the special and legendary slots take new items";

  // Searches the special and legendary lists only and returns a borrowed pointer, or null when the
  // name is absent. A "Second Plate" among the consumables would not be found here; the size check
  // above covers that case.
  auto find = [&](const std::string& name) -> NonConsumable* {
    for (auto* list : {&tuned.specials, &tuned.legendaries})
      for (auto& item : *list)
        if (item->displayName == name) return item.get();
    return nullptr;
  };
  NonConsumable* ward = find("Ward");
  ASSERT_NE(ward, nullptr);
  // The JSON key becomes the item's id, and the ban step passes that id on, which is why
  // activating the ward gives "ban ward". The icon name only picks the picture, so borrowing
  // another item's does not affect what is banned.
  EXPECT_EQ(ward->id, "ward");
  EXPECT_EQ(ward->cost, 250);
  EXPECT_EQ(ward->slot, SlotType::Special);
  EXPECT_EQ(ward->image, "items/tanuki_pendant");
  RecordingEffects fx;
  ward->Activate(fx);
  EXPECT_EQ(fx.Effect(), "ban ward");

  RecordingEffects lamp;
  ASSERT_NE(find("Lamp"), nullptr);
  find("Lamp")->Activate(lamp);
  // showsIcon adds the icon call in front of the flag. The boots leave it out and report the
  // sprint factor alone.
  EXPECT_EQ(lamp.Effect(), "light icon on, isHeavenlySwordEquipped");
  RecordingEffects boots;
  ASSERT_NE(find("Boots"), nullptr);
  find("Boots")->Activate(boots);
  EXPECT_EQ(boots.Effect(), "sprintMult 4");

  for (const char* name : {"Nowhere", "Second Plate", "Odd"}) EXPECT_EQ(find(name), nullptr) << name;
  // Two items of one name would share the player's inventory entry: the twin is left out.
  int tanukis = 0;
  // Counting is needed here because a lookup by name would succeed whether there were one or two.
  for (auto& item : tuned.specials) tanukis += item->displayName == "Tanuki Pendant";
  EXPECT_EQ(tanukis, 1);
}

}  // namespace
}  // namespace zanshin
