#pragma once
// The player record: coins, owned and upgraded items, equipped items. The stored
// form of the inventory, under "wallet", "consumables_<i>", "charms_<i>",
// "specials_<i>", "legendaries_<i>", "consumablesEquipped_<i>", "charmEquipped",
// "specialEquipped" and "legendaryEquipped".
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/storage/SaveStorage.h"

namespace zanshin {

class PlayerData {
 public:
  static constexpr int kConsumables = 5;
  static constexpr int kCharms = 4;
  static constexpr int kSpecials = 7;
  static constexpr int kLegendaries = 4;
  // Charm levels run 0 (not owned) to 4.
  static constexpr int32_t kMaxCharmLevel = 4;
  // No one holds more than 99 of a consumable.
  static constexpr int32_t kMaxHeld = 99;

  int64_t wallet = 0;
  std::vector<int32_t> consumables = std::vector<int32_t>(kConsumables, 0);
  std::vector<int32_t> charms = std::vector<int32_t>(kCharms, 0);
  std::vector<bool> specials = std::vector<bool>(kSpecials, false);
  std::vector<bool> legendaries = std::vector<bool>(kLegendaries, false);
  std::vector<bool> consumablesEquipped = std::vector<bool>(kConsumables, false);
  int32_t charmEquipped = -1;
  int32_t specialEquipped = -1;
  int32_t legendaryEquipped = -1;

  // Every key in one transaction; arrays from index 0 to their current length. False
  // (nothing stored) when the write fails.
  bool Save() const;
  // The same keys added to a batch that other records join (one transaction for all).
  void AddTo(engine::SaveStorage::Batch& batch) const;
  // The same keys, in the same order, into the existing arrays. Stored values are
  // kept in range: negative coins, counts and levels read as 0, levels above the
  // last as the last, and an equipped index outside its list as an empty slot (-1).
  // Reads every key in one transaction; false (the record untouched) when the
  // save file is there but could not be read.
  bool Load();
  // The same from a record already read (the saver's merge reads inside its write);
  // false, and the defaults, when the record holds no player keys yet.
  bool LoadFrom(const engine::SaveStorage::Record& store);
  void ResetData();

  void WriteState(nlohmann::json& out) const;
};

}  // namespace zanshin
