#pragma once
// What the player owns: the coin wallet, the catalogue's records, the owned items and
// the eight equip slots. Buys, upgrades and uses up items, and copies itself to and
// from the player record. One for the whole run of the application (the first one
// wins and survives scene loads), reached as Manager<InventoryManager>().
//
//   PurchaseItem(item, count)    the shop's entry point; false when refused
//   AddToWallet(coins)           a reward, capped at maxWallet
//   Remove...()                  a consumable of the equipped slot used up in a run
//   SaveWithStats(stats)         stored at once with the statistics (one transaction)
//   Unequip...()                 a slot back to its empty record
//   IsEquipped(item), IsPurchased(item)
//   SaveToData()                 into the player record
//   SaveInventory()              the player record written at once, in one transaction:
//                                after every purchase, upgrade, equip change and use-up
//                                (and at pause and quit)
//   ResetInventory()             all progress erased (saved at the next save)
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

  Consumable *equippedDragon = nullptr, *equippedSteel = nullptr, *equippedLapis = nullptr, *equippedRealgar = nullptr,
             *equippedStatue = nullptr;
  Upgradable* equippedCharm = nullptr;
  NonConsumable *equippedSpecial = nullptr, *equippedLegendary = nullptr;

  // Owned items by display name.
  std::map<std::string, GameItem*> playerInventory;

  // The shop while it is shown; without one the answers go to the log only.
  PurchaseMessages* messages = nullptr;

  InventoryManager();

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void SetupEquipment();
  void SetupFromData();
  void SaveToData();
  // Copies the inventory into the player record and writes it in one transaction, so a
  // process stopped at any moment leaves the stored inventory wholly as before or as
  // after the change. False when nothing was written (no inventory of record, the stored
  // record unreadable, the write refused); the change then waits in memory for the next
  // save.
  bool SaveInventory();
  // Whether the player record may be written: true once the stored record has been
  // read whole (or there is none). A record that could not be read is never saved
  // over: each call tries the read again, and once it succeeds what was gathered
  // meanwhile (coins, items) is added to the stored record.
  bool ReadyToSave();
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
  // used up in a run and its counter). False, nothing written, while either stored
  // record is out of reach: the change then waits in memory for the next save.
  bool SaveWithStats(const StatsData& stats);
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
  // The slot field an item of this slot type goes into, as a base pointer; null for NULL.
  const GameItem* SlotHolder(SlotType slot) const;

  std::unique_ptr<ItemCatalogue> catalogue_;
  bool registered_ = false;
  bool storedRead_ = true;
  bool unreadSaid_ = false;
  // Gives `record` a place for every item of the catalogue.
  void SizeRecord(PlayerData& record) const;
  // Puts `data` into the items, the wallet and the slots.
  void ApplyData();
};

}  // namespace zanshin
