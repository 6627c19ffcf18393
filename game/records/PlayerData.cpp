/*
 * Writes the player's wallet, items and equipped slots to the save storage as single keyed values,
 * and reads them back with range checks. Save and Load are the complete operations; AddTo and
 * LoadFrom do the field work on a batch or record supplied by the caller. The lists' current
 * lengths decide which keys are written and read, so they must be set before loading. Key names
 * and order of items must agree between AddTo and LoadFrom.
 */
#include "game/records/PlayerData.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace zanshin {

namespace {
// Item 2 of the charms is stored as "charms_2". The position is the item's identity in a save, so
// reordering a list would hand saved amounts to other items.
std::string Key(const char* prefix, size_t i) { return prefix + std::to_string(i); }

template <class T>
T InRange(T v, T lo, T hi, const std::string& key) {
  // Both bounds are allowed. A value outside is moved to the nearer one, with a warning: a wallet
  // of -5 loads as 0.
  if (v >= lo && v <= hi) return v;
  engine::Log::Warning("PlayerData: " + key + " out of range (" + std::to_string(v) + ")");
  return v < lo ? lo : hi;
}

// A save without the key (written before the slot existed) has nothing equipped there.
int32_t EquippedIndex(const engine::SaveStorage::Record& store, size_t listLength, const char* key) {
  if (!store.HasKey(key)) return -1;
  const int32_t v = store.GetInt(key);
  // For a list of 3, -1 to 2 are accepted and 3 empties the slot; clamping would equip a different
  // item. The cast keeps the comparison signed, as -1 would otherwise turn into a huge unsigned
  // number and fail.
  if (v >= -1 && v < static_cast<int32_t>(listLength)) return v;
  engine::Log::Warning(std::string("PlayerData: ") + key + " " + std::to_string(v) + " is no item; slot left empty");
  return -1;
}
}  // namespace

bool PlayerData::Save() const {
  // All fields go into one batch with a single commit, whose failure is logged and returned.
  auto batch = engine::Storage::Save().BeginBatch();
  AddTo(batch);
  if (batch.Commit()) return true;
  engine::Log::Warning("PlayerData: the player record could not be saved");
  return false;
}

// Only adds to the batch; committing is left to the caller, which can put other values in the same
// batch.
void PlayerData::AddTo(engine::SaveStorage::Batch& batch) const {
  batch.SetLong("wallet", wallet);
  for (size_t i = 0; i < consumables.size(); ++i) batch.SetInt(Key("consumables_", i), consumables[i]);
  for (size_t i = 0; i < charms.size(); ++i) batch.SetInt(Key("charms_", i), charms[i]);
  for (size_t i = 0; i < specials.size(); ++i) batch.SetBool(Key("specials_", i), specials[i]);
  for (size_t i = 0; i < legendaries.size(); ++i) batch.SetBool(Key("legendaries_", i), legendaries[i]);
  for (size_t i = 0; i < consumablesEquipped.size(); ++i)
    batch.SetBool(Key("consumablesEquipped_", i), consumablesEquipped[i]);
  batch.SetInt("charmEquipped", charmEquipped);
  batch.SetInt("specialEquipped", specialEquipped);
  batch.SetInt("legendaryEquipped", legendaryEquipped);
}

bool PlayerData::Load() {
  engine::SaveStorage::Record store = engine::Storage::Save().ReadRecord();
  // Leaves before any field is touched, so a record that isn't whole keeps the current data in
  // memory.
  if (!store.Whole()) return false;
  store.QuietMissing();
  if (!LoadFrom(store)) {
    engine::Log::Info("PlayerData: no player record in the save yet; starting with an empty one");
    // LoadFrom's false means that no record exists, which is a valid start and not a failed load.
    return true;
  }
  if (std::string line = store.MissingLine("PlayerData"); !line.empty()) engine::Log::Warning(line);
  return true;
}

bool PlayerData::LoadFrom(const engine::SaveStorage::Record& store) {
  // A save made before the player had a record (statistics only): an empty record,
  // said once rather than key by key.
  if (!store.HasKey("wallet") && !store.HasKey("consumables_0") && !store.HasKey("charmEquipped")) {
    // Emptied at the lengths it has (the catalogue's, the tuning's items included).
    PlayerData empty;
    // The lengths are read from this object, so these lines must run before the move below
    // replaces its lists.
    empty.consumables.assign(consumables.size(), 0);
    empty.charms.assign(charms.size(), 0);
    empty.specials.assign(specials.size(), false);
    empty.legendaries.assign(legendaries.size(), false);
    empty.consumablesEquipped.assign(consumablesEquipped.size(), false);
    *this = std::move(empty);
    return false;
  }
  constexpr int64_t kMaxLong = INT64_MAX;
  // The upper limit is the type's own maximum, so only a negative wallet can be corrected.
  wallet = InRange<int64_t>(store.GetLong("wallet"), 0, kMaxLong, "wallet");
  for (size_t i = 0; i < consumables.size(); ++i) {
    const std::string k = Key("consumables_", i);
    consumables[i] = InRange<int32_t>(store.GetInt(k), 0, kMaxHeld, k);
  }
  for (size_t i = 0; i < charms.size(); ++i) {
    const std::string k = Key("charms_", i);
    charms[i] = InRange<int32_t>(store.GetInt(k), 0, kMaxCharmLevel, k);
  }
  for (size_t i = 0; i < specials.size(); ++i) specials[i] = store.GetBool(Key("specials_", i));
  for (size_t i = 0; i < legendaries.size(); ++i) legendaries[i] = store.GetBool(Key("legendaries_", i));
  for (size_t i = 0; i < consumablesEquipped.size(); ++i)
    consumablesEquipped[i] = store.GetBool(Key("consumablesEquipped_", i));
  // Each slot is checked against the length of its own list.
  charmEquipped = EquippedIndex(store, charms.size(), "charmEquipped");
  specialEquipped = EquippedIndex(store, specials.size(), "specialEquipped");
  legendaryEquipped = EquippedIndex(store, legendaries.size(), "legendaryEquipped");
  return true;
}

// The lists return to the lengths of a new PlayerData, whereas LoadFrom's empty record keeps the
// current ones.
void PlayerData::ResetData() { *this = PlayerData(); }

void PlayerData::WriteState(nlohmann::json& out) const {
  // Assigns a whole new object, so anything already in out is replaced.
  out = {{"wallet", wallet},
         {"consumables", consumables},
         {"charms", charms},
         {"specials", specials},
         {"legendaries", legendaries},
         {"consumablesEquipped", consumablesEquipped},
         {"charmEquipped", charmEquipped},
         {"specialEquipped", specialEquipped},
         {"legendaryEquipped", legendaryEquipped}};
}

}  // namespace zanshin
