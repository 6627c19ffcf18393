#pragma once
// The item catalogue: one row per item kind, in the inventory's list orders, and the
// records built from those rows. Prices, limits, upgrade tables and item values may
// be retuned in assets/tuning/items.json (keyed by the row's id); a value that is
// missing, of the wrong type or out of its range keeps the row's own. An id the rows
// do not know adds an item of the special or legendary slot, with its slot, name,
// text, price, effect ("effect", "param", "showsIcon", "value") and icon.
//
//   CatalogueRows()      the rows: record kind, slot, effect, name, text, numbers
//   ItemCatalogue        the records of one inventory, built from the rows
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/items/Item.h"

namespace zanshin {

struct CatalogueRow {
  const char* id;  // the icon "items/<id>" and the item's key in the tuning file
  ItemType type;
  SlotType slot;
  ItemEffect effect;
  ConsumableType consumableType = ConsumableType::Null;
  CharmType charmType = CharmType::Null;
  Special specialType = Special::Null;
  Legendary legendaryType = Legendary::Null;
  const char* displayName = "";
  const char* description = "";           // a charm's default description
  int32_t cost = 0;                       // consumables and one-time items
  float value = 0.0f;                     // the monocular's shift, the jewel's sprint factor
  std::array<int32_t, 5> upgradeCost{};   // charms, levels 0 to 4
  std::array<int32_t, 5> upgradeValue{};  // charms, levels 0 to 4
  const char* icon = nullptr;             // the picture "items/<icon>"; the id's own when none
};

// All twenty rows: the five consumables, the four charms, the seven specials, the
// four legendaries, each group in its enumeration's order.
std::span<const CatalogueRow> CatalogueRows();

class ItemCatalogue {
 public:
  // Builds every record from the rows, with the tuning file's values.
  ItemCatalogue();
  // The same with a tuning of the file's shape ({"items": {id: {...}}}).
  explicit ItemCatalogue(const nlohmann::json& tuning);

  std::vector<std::unique_ptr<Consumable>> consumables;
  std::vector<std::unique_ptr<Upgradable>> charms;
  std::vector<std::unique_ptr<NonConsumable>> specials;
  std::vector<std::unique_ptr<NonConsumable>> legendaries;
  // The empty-slot records.
  Consumable nullConsumable;
  NonConsumable nullNonConsumable;
  Upgradable nullUpgradable;

 private:
  std::deque<std::string> authoredText_;  // the texts of the items the tuning adds
};

}  // namespace zanshin
