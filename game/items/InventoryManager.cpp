/*
 * Keeps the player's coins, owned items and equipped slots, and moves them between the live
 * catalogue items and the saved record. ApplyData turns the record into live state and CopyToData
 * does the reverse; RecordSaver is given a callback that runs the latter to obtain the current
 * record. A purchase checks the price, changes the item, takes the coins and saves, in that order.
 * A save may turn up a fuller stored record, which then replaces the live state. Ownership is
 * looked up in playerInventory by display name, while empty slots point at null records instead of
 * nullptr.
 */
#include "game/items/InventoryManager.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "game/records/RecordSaver.h"
#include "game/records/StatsManager.h"
#include "game/util/Manager.h"

namespace zanshin {

namespace {
void Info(const std::string& text) { engine::Log::Info(text); }
}  // namespace

InventoryManager::InventoryManager() : catalogue_(std::make_unique<ItemCatalogue>()) {
  // The saved record finds items by their place in these lists, so a change of the catalogue's
  // order would hand stored counts and levels to other items. The pointers are borrowed;
  // catalogue_ owns the items.
  for (auto& c : catalogue_->consumables) consumables.push_back(c.get());
  for (auto& c : catalogue_->charms) charms.push_back(c.get());
  for (auto& s : catalogue_->specials) specials.push_back(s.get());
  for (auto& l : catalogue_->legendaries) legendaries.push_back(l.get());
  nullConsumable = &catalogue_->nullConsumable;
  nullNonConsumable = &catalogue_->nullNonConsumable;
  nullUpgradable = &catalogue_->nullUpgradable;
  SizeRecord(data);
  SetupEquipment();
}

// Added places start at zero or false, which reads as not owned; places beyond the catalogue are
// cut off.
void InventoryManager::SizeRecord(PlayerData& record) const {
  // The record keeps a place for every item of the catalogue, the tuning's own included.
  record.consumables.resize(consumables.size());
  record.consumablesEquipped.resize(consumables.size());
  record.charms.resize(charms.size());
  record.specials.resize(specials.size());
  record.legendaries.resize(legendaries.size());
}

// ------------------------------------------------------------------ set-up and saving

void InventoryManager::Awake() {
  // A second manager stops here with registered_ still false, so it neither saves nor takes up
  // records, and its OnDestroy leaves the first one's claim alone.
  if (!ClaimManager(this)) return;
  registered_ = true;
  // The callback holds this, so OnDestroy has to clear it before the object goes. It copies the
  // live state first, so the saver gets current values and not those of the last save.
  RecordSaver::SetPlayerSource([this] {
    CopyToData();
    return data;
  });
  // Slots are emptied first because SetupFromData returns early when there is no save file or it
  // cannot be read.
  SetupEquipment();
  SetupFromData();
  PrintPlayerInventory();
}

void InventoryManager::OnDestroy() {
  if (!registered_) return;
  RecordSaver::SetPlayerSource(nullptr);
  ReleaseManager(this);
}

void InventoryManager::Update() { TakeStored(); }

void InventoryManager::TakeStored() {
  if (!registered_ || !RecordSaver::StoredWaiting()) return;
  CopyToData();
  if (!RecordSaver::TakeStored(data)) return;
  // The stored record held more than this game had (one it could not read at start,
  // another game's progress): the items show what is stored now.
  wallet = 0;
  // ApplyData skips items the record does not own, so without this they would keep their old
  // counts, levels and flags.
  ClearItems();
  ApplyData();
  engine::Log::Info("InventoryManager: took up the stored record; wallet = " + std::to_string(wallet));
}

// Saves on pausing and on resuming alike, as the flag is ignored.
void InventoryManager::OnApplicationPause(bool /*paused*/) { SaveInventory(); }

void InventoryManager::OnApplicationQuit() { SaveInventory(); }

bool InventoryManager::SaveInventory() {
  if (!registered_) return false;
  SaveToData();
  const bool posted = RecordSaver::SaveNow();
  TakeStored();  // a save run at once may have found more stored
  return posted;
}

// An empty slot holds a null record of the slot's own type, so code may dereference a slot without
// a null test.
void InventoryManager::SetupEquipment() {
  equippedDragon = equippedSteel = equippedLapis = equippedRealgar = equippedStatue = nullConsumable;
  equippedCharm = nullUpgradable;
  equippedSpecial = equippedLegendary = nullNonConsumable;
}

void InventoryManager::SetupFromData() {
  if (!engine::Storage::Save().SaveFileExists()) return;
  if (!data.Load()) {
    if (!unreadSaid_) {
      unreadSaid_ = true;
      engine::Log::Warning(
          "InventoryManager: the saved inventory could not be read; play goes on, and what it gathers is added to "
          "it at each save");
    }
    // Play starts from an empty inventory; its changes are added to the stored one.
    data.ResetData();
    SizeRecord(data);
    // Returns before RecordSaver::Loaded, so the saver is not told that this empty record came
    // from storage.
    return;
  }
  RecordSaver::Loaded(data);
  ApplyData();
}

// Items come first and slots after them, because a slot is filled with owned items alone and
// IsPurchased reads the map built here. Each loop stops at the shorter of record and list, so a
// record from a smaller or larger catalogue loads as far as it fits.
void InventoryManager::ApplyData() {
  // The stored wallet is outside input: it never holds more than the ceiling.
  wallet = std::clamp<int64_t>(data.wallet, 0, maxWallet);
  for (size_t i = 0; i < data.consumables.size() && i < consumables.size(); ++i) {
    if (data.consumables[i] <= 0) continue;
    consumables[i]->numHeld = data.consumables[i];
    playerInventory[consumables[i]->displayName] = consumables[i];
  }
  for (size_t i = 0; i < data.charms.size() && i < charms.size(); ++i) {
    if (data.charms[i] <= 0) continue;
    Upgradable& charm = *charms[i];
    // A stored level above the top one is cut down: 9 on a charm with five levels loads as 5.
    charm.upgradeIndex = std::min(data.charms[i], charm.MaxLevel());
    // Price, text and picture follow the level at once, so no screen can sell the
    // next level at the first level's price.
    charm.cost = charm.GetUpgradeCost();
    charm.SetDescription();
    charm.SetImage();
    playerInventory[charm.displayName] = &charm;
  }
  auto loadOwned = [this](const std::vector<bool>& flags, const std::vector<NonConsumable*>& list) {
    for (size_t i = 0; i < flags.size() && i < list.size(); ++i) {
      if (!flags[i]) continue;
      list[i]->isPurchased = true;
      playerInventory[list[i]->displayName] = list[i];
    }
  };
  loadOwned(data.specials, specials);
  loadOwned(data.legendaries, legendaries);

  // A slot holds an owned item or its empty record: a stored flag for an item the
  // save does not own leaves the slot empty.
  // The stored consumable flags are in the catalogue's consumable order, each in its own slot.
  for (size_t i = 0; i < consumables.size() && i < data.consumablesEquipped.size(); ++i) {
    Consumable* c = consumables[i];
    if (c->slot == SlotType::Null || Index(c->slot) >= equipped.size()) continue;
    equipped[Index(c->slot)] = data.consumablesEquipped[i] && IsPurchased(*c) ? c : nullConsumable;
  }
  auto pick = [this](auto& list, int32_t index, auto* none) {
    using T = std::remove_pointer_t<std::decay_t<decltype(none)>>;
    // CopyToData stores -1 for an empty slot, which lands here along with any index the catalogue
    // does not reach.
    if (index < 0 || index >= static_cast<int32_t>(list.size())) return none;
    T* item = list[static_cast<size_t>(index)];
    return IsPurchased(*item) ? item : none;
  };
  equippedCharm = pick(charms, data.charmEquipped, nullUpgradable);
  equippedSpecial = pick(specials, data.specialEquipped, nullNonConsumable);
  equippedLegendary = pick(legendaries, data.legendaryEquipped, nullNonConsumable);
}

void InventoryManager::SaveToData() {
  CopyToData();
  Info("Charm equipped index " + std::to_string(data.charmEquipped));
  Info("Special equipped index " + std::to_string(data.specialEquipped));
  Info("Legendary equipped index " + std::to_string(data.legendaryEquipped));
}

void InventoryManager::CopyToData() {
  data.wallet = wallet;
  data.consumables.resize(consumables.size());
  data.charms.resize(charms.size());
  data.specials.resize(specials.size());
  data.legendaries.resize(legendaries.size());
  data.consumablesEquipped.resize(consumables.size());
  for (size_t i = 0; i < consumables.size(); ++i) data.consumables[i] = consumables[i]->numHeld;
  for (size_t i = 0; i < charms.size(); ++i) data.charms[i] = charms[i]->upgradeIndex;
  for (size_t i = 0; i < specials.size(); ++i) data.specials[i] = specials[i]->isPurchased;
  for (size_t i = 0; i < legendaries.size(); ++i) data.legendaries[i] = legendaries[i]->isPurchased;
  for (size_t i = 0; i < consumables.size() && i < data.consumablesEquipped.size(); ++i)
    data.consumablesEquipped[i] = SlotHolder(consumables[i]->slot) != nullConsumable;

  // The charm is matched by its type and the first match ends the loop; with no match -1 stays and
  // the slot loads empty.
  data.charmEquipped = -1;
  for (size_t i = 0; i < charms.size() && data.charmEquipped < 0; ++i)
    if (charms[i]->charmType == equippedCharm->charmType) data.charmEquipped = static_cast<int32_t>(i);
  auto find = [](const std::vector<NonConsumable*>& list, auto match) {
    for (size_t i = 0; i < list.size(); ++i)
      if (match(*list[i])) return static_cast<int32_t>(i);
    return -1;
  };
  // Specials and legendaries are matched by address. The null record is in neither list, so an
  // empty slot comes out as -1.
  data.specialEquipped = find(specials, [this](const NonConsumable& n) { return &n == equippedSpecial; });
  data.legendaryEquipped = find(legendaries, [this](const NonConsumable& n) { return &n == equippedLegendary; });
}

// SaveInventory is not called here. The mark tells RecordSaver that the emptied player record is a
// reset.
void InventoryManager::ResetInventory() {
  wallet = 0;
  SetupEquipment();
  ClearItems();
  data.ResetData();
  RecordSaver::MarkReset(RecordSaver::Reset::Player);
}

// Leaves the wallet and the slots to the caller: ResetInventory empties the slots itself and
// TakeStored has ApplyData set them anew.
void InventoryManager::ClearItems() {
  for (auto* c : consumables) c->numHeld = 0;
  for (auto* charm : charms) {
    charm->upgradeIndex = 0;
    charm->cost = charm->GetUpgradeCost();
    charm->SetDescription();
    charm->SetImage();
  }
  for (auto* s : specials) s->isPurchased = false;
  for (auto* l : legendaries) l->isPurchased = false;
  playerInventory.clear();
}

void InventoryManager::PrintPlayerInventory() const {
  Info("Player inventory: " + std::to_string(playerInventory.size()) + " items");
  for (const auto& [name, item] : playerInventory) Info("  " + name);
}

// ------------------------------------------------------------------ queries

const GameItem* InventoryManager::SlotHolder(SlotType slot) const {
  // nullptr means the item has no slot in this array; an existing but empty slot gives the null
  // record.
  if (slot == SlotType::Null || Index(slot) >= equipped.size()) return nullptr;
  return equipped[Index(slot)];
}

bool InventoryManager::IsEquipped(const GameItem& item) const {
  const GameItem* holder = SlotHolder(item.slot);
  if (!holder) {
    engine::Log::Error("Item slot type was NULL");
    return false;
  }
  return holder == &item;
}

// Display names are the keys for all four kinds of item, so they must be unique: two items sharing
// a name would count as owned together.
bool InventoryManager::IsPurchased(const GameItem& item) const { return playerInventory.contains(item.displayName); }

int32_t InventoryManager::GetTotalNumItems() const {
  return static_cast<int32_t>(consumables.size() + charms.size() + specials.size() + legendaries.size());
}
int32_t InventoryManager::GetTotalEquipNumItems() const { return GetTotalNumItems(); }

// ------------------------------------------------------------------ buying and using

bool InventoryManager::PurchaseItem(GameItem& item, int32_t count) {
  switch (item.type) {
    case ItemType::Null: engine::Log::Error("Item is of type NULL"); return false;
    case ItemType::Consumable:
    case ItemType::NonConsumable:
    case ItemType::Upgradable: break;
    default: return false;
  }
  if (!PurchaseGameItem(item, count)) return false;
  // The coins and the item reach the save together, at once: a purchase is never lost
  // to a process that dies before the next pause.
  if (!SaveInventory()) engine::Log::Warning("InventoryManager: the purchase is kept until the next save");
  // True even if the save was not posted, since the coins and the item have already changed in
  // memory.
  return true;
}

bool InventoryManager::PurchaseGameItem(GameItem& item, int32_t count) {
  // A charm's price is that of its next level, read before the level moves on.
  const int64_t cost = std::max<int64_t>(0, item.cost);
  if (wallet < cost) {
    if (messages) messages->DisplayInsufficientFundsMessage(cost, wallet);
    Info("Not enough coins for " + item.displayName);
    return false;
  }
  bool done = false;
  switch (item.type) {
    case ItemType::Upgradable: done = UpdateUpgradable(static_cast<Upgradable&>(item)); break;
    case ItemType::NonConsumable: done = UpdateNonConsumable(static_cast<NonConsumable&>(item)); break;
    case ItemType::Consumable: done = UpdateConsumable(static_cast<Consumable&>(item), count); break;
    default: engine::Log::Error("Item is of type NULL"); return false;
  }
  // Coins are taken after the item accepts the change, so a refusal at the limit costs nothing.
  // With 300 coins, a charm at 100 whose next level costs 250 leaves 200.
  if (!done) return false;
  wallet -= cost;  // once, whatever the count
  if (messages) messages->DisplayPurchasedMessage(item.displayName);
  Info("Purchased " + item.displayName + "; wallet = " + std::to_string(wallet));
  return true;
}

// Serves both buying, with a positive count, and using up, with a negative one. False means that
// nothing changed.
bool InventoryManager::UpdateConsumable(Consumable& item, int32_t count) {
  auto found = playerInventory.find(item.displayName);
  if (found == playerInventory.end()) {
    // Nothing held: only a positive count can make it owned.
    if (count <= 0 || item.type != ItemType::Consumable) {
      Info("No " + (item.displayName.empty() ? std::string("item") : item.displayName) + " held to use up");
      return false;
    }
    item.numHeld = count;
    playerInventory[item.displayName] = &item;
    return true;
  }
  auto& held = static_cast<Consumable&>(*found->second);
  if (count > 0 && held.numHeld >= held.max) {
    if (messages) messages->DisplayMaxHeldMessage(held.displayName);
    Info("Max held: " + held.displayName);
    return false;
  }
  // The sum is made in 64 bits so it cannot overflow before the clamp. Holding 2 and using 3 gives
  // -1, clamped to 0, and the item then leaves the inventory.
  const int64_t next = static_cast<int64_t>(held.numHeld) + count;
  held.numHeld = static_cast<int32_t>(std::clamp<int64_t>(next, 0, INT32_MAX));
  if (held.numHeld > 0) return true;
  playerInventory.erase(found);
  // held stays valid after the erase because the map stores pointers and the catalogue owns the
  // item.
  UnequipItem(held);
  Info("Removed " + held.displayName + " from the inventory");
  return true;
}

bool InventoryManager::UpdateNonConsumable(NonConsumable& item) {
  if (item.isPurchased) {
    if (messages) messages->DisplayMaxHeldMessage(item.displayName);
    Info("Already owned: " + item.displayName);
    return false;
  }
  // Both marks are needed: the flag is what gets saved, the map is what IsPurchased asks.
  item.isPurchased = true;
  playerInventory[item.displayName] = &item;
  return true;
}

// The first purchase sets level 1 and enters the charm in the map; later ones raise the level by
// one up to MaxLevel.
bool InventoryManager::UpdateUpgradable(Upgradable& item) {
  auto found = playerInventory.find(item.displayName);
  if (found != playerInventory.end()) {
    auto& charm = static_cast<Upgradable&>(*found->second);
    if (charm.upgradeIndex >= charm.MaxLevel()) {
      engine::Log::Warning(charm.displayName + " is already at its top level");
      if (messages) messages->DisplayMaxHeldMessage(charm.displayName);
      return false;
    }
    charm.upgradeIndex += 1;
  } else {
    if (item.MaxLevel() < 1) return false;  // a charm without levels cannot be bought
    item.upgradeIndex = 1;
    playerInventory[item.displayName] = &item;
  }
  Upgradable& charm = static_cast<Upgradable&>(*playerInventory[item.displayName]);
  // Follows the level change, because price, text and picture are made from the new level.
  charm.cost = charm.GetUpgradeCost();
  charm.SetDescription();
  charm.SetImage();
  Info(charm.displayName + " now at level " + std::to_string(charm.upgradeIndex));
  return true;
}

// When the slot is empty this works on the null record: UpdateConsumable finds nothing held, logs
// that and changes nothing. Using up the last one empties the slot as well.
void InventoryManager::RemoveDragonTearsdrop() { UpdateConsumable(*equippedDragon, -1); }
void InventoryManager::RemoveSteelPlate() { UpdateConsumable(*equippedSteel, -1); }
void InventoryManager::RemoveLapisLazuliPlate() { UpdateConsumable(*equippedLapis, -1); }
void InventoryManager::RemoveRealgarPlate() { UpdateConsumable(*equippedRealgar, -1); }
void InventoryManager::RemoveJizoStatue() { UpdateConsumable(*equippedStatue, -1); }

bool InventoryManager::SaveWithStats() {
  // The statistics join every save: whatever changed in either is stored together.
  return SaveInventory();
}

void InventoryManager::AddToWallet(int64_t val) {
  // The test subtracts so that wallet + val cannot overflow. With a ceiling of 1000, a wallet of
  // 950 and 100 more, 900 is below 950 and the wallet stops at 1000.
  if (val > 0 && maxWallet - val < wallet) {
    wallet = maxWallet;
    engine::Log::Warning("Max value for wallet reached");
  } else if (val < 0 && wallet + val < 0) {
    wallet = 0;  // a wallet is never below zero
  } else {
    wallet += val;
  }
  Info("Wallet = " + std::to_string(wallet));
}

// ------------------------------------------------------------------ equip slots

void InventoryManager::UnequipDragon() { equippedDragon = nullConsumable; }
void InventoryManager::UnequipSteel() { equippedSteel = nullConsumable; }
void InventoryManager::UnequipLapis() { equippedLapis = nullConsumable; }
void InventoryManager::UnequipRealgar() { equippedRealgar = nullConsumable; }
void InventoryManager::UnequipCharm() { equippedCharm = nullUpgradable; }
void InventoryManager::UnequipSpecial() { equippedSpecial = nullNonConsumable; }
void InventoryManager::UnequipLegendary() {
  Info("Legendary slot emptied");
  equippedLegendary = nullNonConsumable;
}
void InventoryManager::UnequipStatue() { equippedStatue = nullConsumable; }

// The slot is found from the consumable's type, not by searching for the item; a type without a
// slot here changes nothing.
void InventoryManager::UnequipItem(const Consumable& consumable) {
  switch (consumable.consumableType) {
    case ConsumableType::DragonsTeardrop: UnequipDragon(); break;
    case ConsumableType::SteelPlate: UnequipSteel(); break;
    case ConsumableType::LapisLazuliPlate: UnequipLapis(); break;
    case ConsumableType::RealgarPlate: UnequipRealgar(); break;
    case ConsumableType::JizoStatue: UnequipStatue(); break;
    default: break;
  }
}

// ------------------------------------------------------------------ state dump

void InventoryManager::WriteState(nlohmann::json& out) const {
  out["wallet"] = wallet;
  out["maxWallet"] = maxWallet;
  nlohmann::json owned = nlohmann::json::object();
  for (const auto* c : consumables)
    if (IsPurchased(*c)) owned[c->displayName] = {{"numHeld", c->numHeld}};
  for (const auto* c : charms)
    if (IsPurchased(*c)) owned[c->displayName] = {{"upgradeIndex", c->upgradeIndex}, {"cost", c->cost}};
  for (const auto* list : {&specials, &legendaries})
    for (const auto* n : *list)
      if (IsPurchased(*n)) owned[n->displayName] = {{"isPurchased", n->isPurchased}};
  out["playerInventory"] = owned;
  auto slot = [](const GameItem* item) -> nlohmann::json {
    // An empty slot's null record is written as JSON null instead of a name.
    return item && item->type != ItemType::Null ? nlohmann::json(item->displayName) : nlohmann::json(nullptr);
  };
  out["equippedDragon"] = slot(equippedDragon);
  out["equippedSteel"] = slot(equippedSteel);
  out["equippedLapis"] = slot(equippedLapis);
  out["equippedRealgar"] = slot(equippedRealgar);
  out["equippedCharm"] = slot(equippedCharm);
  out["equippedSpecial"] = slot(equippedSpecial);
  out["equippedLegendary"] = slot(equippedLegendary);
  out["equippedStatue"] = slot(equippedStatue);
}

}  // namespace zanshin
