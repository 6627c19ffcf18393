#pragma once
// What the player owns: the coin wallet, the catalogue's records, the owned items and
// the eight equip slots. Buys, upgrades and uses up items, and copies itself to and
// from the player record. One for the whole run of the application (the first one
// wins and survives scene loads), reached as Manager<InventoryManager>().
//
//   PurchaseItem(item, count)    the shop's entry point; false when refused
//   AddToWallet(coins)           a reward, capped at maxWallet
//   Remove...()                  a consumable of the equipped slot used up in a run
//   SaveWithStats()              stored at once with the statistics (one transaction)
//   Unequip...()                 a slot back to its empty record
//   IsEquipped(item), IsPurchased(item)
//   SaveToData()                 into the player record
//   SaveInventory()              every changed record (player, statistics) saved at once
//                                through RecordSaver, in one transaction: after every
//                                purchase, upgrade, equip change and use-up (and at pause
//                                and quit)
//   ResetInventory()             all progress erased (saved at the next save)
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/items/ItemCatalogue.h"
#include "game/records/PlayerData.h"
#include "game/records/StatsData.h"

namespace zanshin {

// Where the inventory's answers to a purchase reach the player (the shop screen).
class PurchaseMessages {
 public:
  virtual ~PurchaseMessages() = default;
  virtual void DisplayMaxHeldMessage(const std::string& displayName) = 0;
  virtual void DisplayInsufficientFundsMessage(int64_t cost, int64_t wallet) = 0;
  virtual void DisplayPurchasedMessage(const std::string& displayName) = 0;
};

// One equip slot seen as the typed pointer the game names it by ("equippedSteel"):
// reading, assigning and -> all reach the slot array's element.
template <class T>
class SlotView {
 public:
  explicit SlotView(GameItem*& slot) : slot_(&slot) {}
  SlotView(const SlotView&) = default;
  SlotView& operator=(const SlotView& other) {
    *slot_ = other.get();
    return *this;
  }
  T* operator=(T* item) {
    *slot_ = item;
    return item;
  }
  T* get() const { return static_cast<T*>(*slot_); }
  operator T*() const { return get(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

 private:
  GameItem** slot_;
};

class InventoryManager : public engine::Component {
 public:
  PlayerData data;
  int64_t wallet = 0;
  int64_t maxWallet = 999999;

  // The catalogue's records in the stored orders, and the empty-slot records.
  std::vector<Consumable*> consumables;
  std::vector<Upgradable*> charms;
  std::vector<NonConsumable*> specials;
  std::vector<NonConsumable*> legendaries;
  Consumable* nullConsumable = nullptr;
  NonConsumable* nullNonConsumable = nullptr;
  Upgradable* nullUpgradable = nullptr;

  // The equip slots, indexed by slot type: what each holds (its empty record when
  // nothing). The named slots below are views of it, typed as their items are.
  std::array<GameItem*, kSlotTypeCount> equipped{};
  SlotView<Consumable> equippedDragon{equipped[Index(SlotType::dragonTeardrop)]},
      equippedSteel{equipped[Index(SlotType::Steel)]}, equippedLapis{equipped[Index(SlotType::Lapis)]},
      equippedRealgar{equipped[Index(SlotType::Realgar)]}, equippedStatue{equipped[Index(SlotType::Statue)]};
  SlotView<Upgradable> equippedCharm{equipped[Index(SlotType::Charm)]};
  SlotView<NonConsumable> equippedSpecial{equipped[Index(SlotType::Special)]},
      equippedLegendary{equipped[Index(SlotType::Legendary)]};

  // Owned items by display name.
  std::map<std::string, GameItem*> playerInventory;

  // The shop while it is shown; without one the answers go to the log only.
  PurchaseMessages* messages = nullptr;

  InventoryManager();

  void Awake() override;
  // Takes up what a save found stored beyond this game's own (RecordSaver::TakeStored).
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void SetupEquipment();
  void SetupFromData();
  void SaveToData();
  // The same without its log lines (the saver's copy of the inventory).
  void CopyToData();
  // Copies the inventory into the player record and posts the save of every changed
  // record in one transaction (RecordSaver), so a process stopped at any moment leaves
  // the stored records wholly as before or as after. A save that fails leaves the
  // change in memory for the next one. False only without an inventory of record.
  bool SaveInventory();
  void ResetInventory();
  void PrintPlayerInventory() const;

  bool IsEquipped(const GameItem& item) const;
  bool IsPurchased(const GameItem& item) const;
  int32_t GetTotalNumItems() const;
  int32_t GetTotalEquipNumItems() const;

  bool PurchaseItem(GameItem& item, int32_t count);
  bool PurchaseGameItem(GameItem& item, int32_t count);
  bool UpdateConsumable(Consumable& item, int32_t count);
  bool UpdateNonConsumable(NonConsumable& item);
  bool UpdateUpgradable(Upgradable& item);
  void RemoveDragonTearsdrop();
  void RemoveSteelPlate();
  void RemoveLapisLazuliPlate();
  void RemoveRealgarPlate();
  void RemoveJizoStatue();
  // Stores the inventory now, with the statistics record, in one transaction (an item
  // used up in a run and its counter); as SaveInventory.
  bool SaveWithStats();
  void AddToWallet(int64_t val);

  void UnequipDragon();
  void UnequipSteel();
  void UnequipLapis();
  void UnequipRealgar();
  void UnequipCharm();
  void UnequipSpecial();
  void UnequipLegendary();
  void UnequipStatue();
  void UnequipItem(const Consumable& consumable);

  std::string_view StateKey() const override { return registered_ ? "InventoryManager" : ""; }
  void WriteState(nlohmann::json& out) const override;

 private:
  static constexpr size_t Index(SlotType slot) { return static_cast<size_t>(slot); }
  // What the slot of this type holds; null for NULL.
  const GameItem* SlotHolder(SlotType slot) const;

  std::unique_ptr<ItemCatalogue> catalogue_;
  bool registered_ = false;
  bool unreadSaid_ = false;
  // Gives `record` a place for every item of the catalogue.
  void SizeRecord(PlayerData& record) const;
  // Puts `data` into the items, the wallet and the slots.
  void ApplyData();
  void TakeStored();
  // Every item back to none held, not owned, level 0.
  void ClearItems();
};

}  // namespace zanshin
