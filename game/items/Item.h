#pragma once
// The item records: one shared object per item of the catalogue, holding both what
// the catalogue authors (name, description, pictures, price, limits, upgrade tables)
// and the player's state for it (count held, owned, level). The inventory keeps them
// and copies their state to and from the player record.
//
//   GameItem::Activate(effects)   the item's effect at the start of a run
//   Upgradable queries            GetUpgradeValue, GetUpgradeCost, GetScoreMult,
//                                 GetCoinMult, GetStartTimeValue, GetTimeOrbValue
//   Upgradable::ResultsActivate   the charm applied at the run's end (results screen)
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/shared/EnemyType.h"

namespace zanshin {

class GameRun;
class CharmBadges;
class RunData;

enum class ItemType : int32_t { Null = 0, Consumable = 1, NonConsumable = 2, Upgradable = 3 };

enum class SlotType : int32_t {
  Null = 0,
  dragonTeardrop = 1,
  Steel = 2,
  Lapis = 3,
  Realgar = 4,
  Charm = 5,
  Special = 6,
  Legendary = 7,
  Statue = 8
};

// How many slot types there are (NULL included): the size of the equip slots' array.
inline constexpr size_t kSlotTypeCount = 9;

enum class ConsumableType : int32_t {
  Null = 0,
  DragonsTeardrop = 1,
  SteelPlate = 2,
  LapisLazuliPlate = 3,
  RealgarPlate = 4,
  JizoStatue = 5
};

enum class CharmType : int32_t { Null = 0, ManekiNeko = 1, Komainu = 2, Hotei = 3, SevenLuckyGods = 4 };

enum class Special : int32_t {
  Null = 0,
  TanukiPendant = 1,
  HydraPendant = 2,
  PhoenixPendant = 3,
  FishEyedMonocular = 4,
  WhiteRabbitsFoot = 5,
  BlackTortoisePendant = 6,
  WhiteTigerPendant = 7
};

enum class Legendary : int32_t {
  Null = 0,
  EightSpanMirror = 1,
  HeavenlySword = 2,
  GrandJewel = 3,
  UndyingLightOfAmaterasu = 4
};

// What an item does at the start of a run: one of a few effect kinds with its
// parameter, authored with the item's row.
struct ItemEffect {
  enum class Kind {
    None,          // a keepsake
    RunFlag,       // sets the run's flag named by `param` (isSteelPlateAvailable, isHeavenlySwordEquipped...)
    BanKinds,      // keeps out the enemy kinds whose rows name this item
    ShiftSpawn,    // moves the spawn points by the item's value
    SprintFactor,  // the sprint runs at the item's value
  };
  Kind kind = Kind::None;
  std::string param;
  bool showsIcon = false;  // lights its slot on the run's equipment panel
};

// What an equipped item reaches at the start of a run: the run's item flags and
// sprint factor, the icons of the run's equipment panel, the enemy spawner's tiers
// and the spawn-position object. The run controller provides it.
class ItemEffects {
 public:
  virtual ~ItemEffects() = default;
  virtual GameRun& Run() = 0;
  // The equipment panel's place for the slot shows its item (or its empty picture).
  virtual void SetIcon(SlotType slot, bool on) = 0;
  // Takes one enemy kind out of every tier list of the run's enemy spawner.
  virtual void RemoveEnemyType(EnemyType type) = 0;
  // The same for every kind whose row says the item `itemId` bans it.
  virtual void BanKindsOf(const std::string& itemId) = 0;
  // Moves the spawn-position object to (x - dx, y, z).
  virtual void ShiftSpawnPositions(float dx) = 0;
};

class Item {
 public:
  virtual ~Item() = default;
  ItemType type = ItemType::Null;
  std::string id;           // the catalogue's id ("tanuki_pendant"): its tuning key and its icon's name
  std::string displayName;  // shown to the player; the item's key in the inventory
  std::string description;
  std::string image;  // sprite name
};

class GameItem : public Item {
 public:
  int32_t cost = 0;
  SlotType slot = SlotType::Null;
  std::string image_small;
  // What it does in a run, in order (a catalogue row gives one; a record may carry more).
  std::vector<ItemEffect> effects;
  float value = 0.0f;  // the effects' number: the monocular's shift, the jewel's sprint factor
  // The item's run-start effect. The answer is used by no caller.
  virtual bool Activate(ItemEffects& effects) = 0;

 protected:
  // The item's effects; false when it has none.
  bool ApplyEffects(ItemEffects& effects) const;
  bool HasEffect() const;

 private:
  bool ApplyEffect(const ItemEffect& effect, ItemEffects& effects) const;
};

class Consumable : public GameItem {
 public:
  ConsumableType consumableType = ConsumableType::Null;
  int32_t numHeld = 0;
  int32_t max = 99;
  bool Activate(ItemEffects& effects) override;
};

class NonConsumable : public GameItem {
 public:
  Special specialType = Special::Null;
  Legendary legendaryType = Legendary::Null;
  bool isPurchased = false;
  bool Activate(ItemEffects& effects) override;
};

class Upgradable : public GameItem {
 public:
  CharmType charmType = CharmType::Null;
  int32_t upgradeIndex = 0;  // 0 = not owned, 1 .. n-1 owned levels
  std::vector<std::string> upgradeImages, upgradeImagesSmall;
  std::vector<int32_t> upgradeCost;   // [i]: the price of going from level i to i+1
  std::vector<int32_t> upgradeValue;  // [i]: the charm's value at level i
  std::string defaultDescription;
  std::string upgradeDescription;

  bool Activate(ItemEffects& effects) override;

  // The last level the tables allow (their length minus one; 0 for empty tables).
  int32_t MaxLevel() const;
  int32_t GetUpgradeValue() const;
  int32_t GetUpgradeCost() const;
  int32_t GetScoreMult() const;
  int32_t GetCoinMult() const;
  int32_t GetStartTimeValue() const;
  int32_t GetTimeOrbValue() const;
  void SetUpgradeDescription();
  void SetDescription();
  void SetImage();
  // The charm at the run's end: its badge (and coin factor) on the results screen,
  // and a note in the run record so a second showing can repeat it.
  void ResultsActivate(CharmBadges& results, RunData& run) const;
};

}  // namespace zanshin
