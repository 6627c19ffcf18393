/*
 * Builds owned item records from a built-in table of rows, overlaid with values from a JSON tuning
 * object. The constructor gathers the table's rows, appends those AuthoredRow makes from unknown
 * ids, then walks the list in order: it creates a record of the row's type, reads its numbers
 * through the Tuned helpers and leaves the shared fields to FillItem. A Tuned helper returns the
 * row's value when a key is absent, and also warns through Refused when the key is present but
 * unusable. Display names taken by earlier rows are remembered during the walk. Charms get a last
 * pass, because their cost, text and images depend on tables that must be filled first.
 */
#include "game/items/ItemCatalogue.h"

#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "game/records/PlayerData.h"
#include "game/util/Assets.h"
#include "game/util/DataFile.h"

namespace zanshin {

namespace {

using CT = ConsumableType;
using IT = ItemType;
using ST = SlotType;

// Prices follow what a run pays: one coin per ten points, so a fair run on Normal
// brings in a few hundred coins. A plate is a run or two of work, a pendant a week
// of evenings, a legendary item a real goal; the numbers themselves are tuned in
// assets/tuning/items.json and these are the fall-backs.
const CatalogueRow kRows[] = {
    // ---- consumables, in ConsumableType order
    {.id = "dragons_teardrop",
     .type = IT::Consumable,
     .slot = ST::dragonTeardrop,
     .effect = {ItemEffect::Kind::RunFlag, "isDragonTeardropAvailable", true},
     .consumableType = CT::DragonsTeardrop,
     .displayName = "Dragon's Teardrop",
     .description = "A tear the river dragon shed for the innocent. Strike a townsperson by mistake and it takes "
                    "the disgrace in your place. Breaks after one use.",
     .cost = 600},
    {.id = "steel_plate",
     .type = IT::Consumable,
     .slot = ST::Steel,
     .effect = {ItemEffect::Kind::RunFlag, "isSteelPlateAvailable", true},
     .consumableType = CT::SteelPlate,
     .displayName = "Steel Plate",
     .description = "Forged armour worn under the robe. Turns aside one blow from a walking, running, spinning or "
                    "double-striking assassin. Breaks after one use.",
     .cost = 300},
    {.id = "lapis_lazuli_plate",
     .type = IT::Consumable,
     .slot = ST::Lapis,
     .effect = {ItemEffect::Kind::RunFlag, "isLapisPlateAvailable", true},
     .consumableType = CT::LapisLazuliPlate,
     .displayName = "Lapis Lazuli Plate",
     .description = "A plate of blue stone that stops the blade of one leaping assassin. Breaks after one use.",
     .cost = 400},
    {.id = "realgar_plate",
     .type = IT::Consumable,
     .slot = ST::Realgar,
     .effect = {ItemEffect::Kind::RunFlag, "isRealgarPlateAvailable", true},
     .consumableType = CT::RealgarPlate,
     .displayName = "Realgar Plate",
     .description = "A plate of red stone that stops one charging assassin in his tracks. Breaks after one use.",
     .cost = 500},
    {.id = "jizo_statue",
     .type = IT::Consumable,
     .slot = ST::Statue,
     .consumableType = CT::JizoStatue,
     .displayName = "Jizo Statue",
     .description = "A little stone guardian of travellers. He asks nothing of you and keeps you company on "
                    "the road.",
     .cost = 100},
    // ---- charms, in CharmType order; level 0 is "not owned"
    {.id = "maneki_neko",
     .type = IT::Upgradable,
     .slot = ST::Charm,
     .effect = {ItemEffect::Kind::None, "", true},
     .charmType = CharmType::ManekiNeko,
     .displayName = "Maneki Neko",
     .description = "The beckoning cat waves coins your way: the coins of every run are multiplied.",
     .upgradeCost = {2500, 6000, 12000, 25000, 0},
     .upgradeValue = {1, 2, 3, 4, 5}},
    {.id = "komainu",
     .type = IT::Upgradable,
     .slot = ST::Charm,
     .effect = {ItemEffect::Kind::None, "", true},
     .charmType = CharmType::Komainu,
     .displayName = "Komainu",
     .description = "The lion-dog guards your name: every kill scores more for the leaderboards, but the coins "
                    "of a run are divided by the same factor.",
     .upgradeCost = {2000, 5000, 10000, 20000, 0},
     .upgradeValue = {1, 2, 3, 4, 5}},
    {.id = "hotei",
     .type = IT::Upgradable,
     .slot = ST::Charm,
     .effect = {ItemEffect::Kind::None, "", true},
     .charmType = CharmType::Hotei,
     .displayName = "Hotei",
     .description = "The laughing monk lends you time: every run starts with extra seconds on the clock.",
     .upgradeCost = {1500, 4000, 8000, 16000, 0},
     .upgradeValue = {0, 5, 10, 15, 20}},
    {.id = "seven_lucky_gods",
     .type = IT::Upgradable,
     .slot = ST::Charm,
     .effect = {ItemEffect::Kind::None, "", true},
     .charmType = CharmType::SevenLuckyGods,
     .displayName = "Seven Lucky Gods",
     .description = "The seven gods of fortune bless the time orbs you gather.",
     .upgradeCost = {1500, 4000, 8000, 16000, 0},
     .upgradeValue = {0, 1, 2, 3, 4}},
    // ---- specials, in Special order
    {.id = "tanuki_pendant",
     .type = IT::NonConsumable,
     .slot = ST::Special,
     .effect = {ItemEffect::Kind::BanKinds},
     .specialType = Special::TanukiPendant,
     .displayName = "Tanuki Pendant",
     .description = "The trickster raccoon dog leads the townsfolk off the road: no innocents walk into your path.",
     .cost = 3000},
    {.id = "hydra_pendant",
     .type = IT::NonConsumable,
     .slot = ST::Special,
     .effect = {ItemEffect::Kind::BanKinds},
     .specialType = Special::HydraPendant,
     .displayName = "Hydra Pendant",
     .description = "The many-headed serpent keeps the double strikers away.",
     .cost = 3500},
    {.id = "phoenix_pendant",
     .type = IT::NonConsumable,
     .slot = ST::Special,
     .effect = {ItemEffect::Kind::BanKinds},
     .specialType = Special::PhoenixPendant,
     .displayName = "Phoenix Pendant",
     .description = "The firebird outpaces them all: no running assassins come.",
     .cost = 3500},
    {.id = "fish_eyed_monocular",
     .type = IT::NonConsumable,
     .slot = ST::Special,
     .effect = {ItemEffect::Kind::ShiftSpawn},
     .specialType = Special::FishEyedMonocular,
     .displayName = "Fish-Eyed Monocular",
     .description = "Look farther down the road: the assassins come into view sooner, so the waits are shorter.",
     .cost = 2000,
     .value = 16.0f},
    {.id = "white_rabbits_foot",
     .type = IT::NonConsumable,
     .slot = ST::Special,
     .effect = {ItemEffect::Kind::RunFlag, "isRabbitsFootEquipped"},
     .specialType = Special::WhiteRabbitsFoot,
     .displayName = "White Rabbit's Foot",
     .description = "Luck runs quick: your streak fills faster.",
     .cost = 4000},
    {.id = "black_tortoise_pendant",
     .type = IT::NonConsumable,
     .slot = ST::Special,
     .effect = {ItemEffect::Kind::BanKinds},
     .specialType = Special::BlackTortoisePendant,
     .displayName = "Black Tortoise Pendant",
     .description = "The guardian of the north stops the walking assassins: none of them come.",
     .cost = 3000},
    {.id = "white_tiger_pendant",
     .type = IT::NonConsumable,
     .slot = ST::Special,
     .effect = {ItemEffect::Kind::BanKinds},
     .specialType = Special::WhiteTigerPendant,
     .displayName = "White Tiger Pendant",
     .description = "The guardian of the west stops the spinning assassins: none of them come.",
     .cost = 3500},
    // ---- legendaries, in Legendary order
    {.id = "eight_span_mirror",
     .type = IT::NonConsumable,
     .slot = ST::Legendary,
     .effect = {ItemEffect::Kind::RunFlag, "isEightMirrorEquipped"},
     .legendaryType = Legendary::EightSpanMirror,
     .displayName = "Eight-Span Mirror",
     .description = "The sacred mirror shows the road as the gods see it: a wider view of the field.",
     .cost = 15000},
    {.id = "heavenly_sword",
     .type = IT::NonConsumable,
     .slot = ST::Legendary,
     .effect = {ItemEffect::Kind::RunFlag, "isHeavenlySwordEquipped"},
     .legendaryType = Legendary::HeavenlySword,
     .displayName = "Heavenly Sword",
     .description = "The storm god's blade: vanish in smoke again and again, up to five times in a row.",
     .cost = 20000},
    {.id = "grand_jewel",
     .type = IT::NonConsumable,
     .slot = ST::Legendary,
     .effect = {ItemEffect::Kind::SprintFactor},
     .legendaryType = Legendary::GrandJewel,
     .displayName = "Grand Jewel",
     .description = "The curved jewel of the sun line: your sprint carries you faster.",
     .cost = 12000,
     .value = 3.0f},
    {.id = "undying_light_of_amaterasu",
     .type = IT::NonConsumable,
     .slot = ST::Legendary,
     .effect = {ItemEffect::Kind::RunFlag, "isUndyingLightEquipped", true},
     .legendaryType = Legendary::UndyingLightOfAmaterasu,
     .displayName = "Undying Light of Amaterasu",
     .description = "The sun goddess's light runs with you: sprint through an assassin and he falls.",
     .cost = 30000},
};

// Gives null both for a missing key and for a value that is no object, so callers need no shape
// check of their own. A key written with a JSON null still yields a pointer, and so counts as
// present and is refused by the Tuned helpers. The pointer looks into `s` and holds only while `s`
// lives unchanged.
const nlohmann::json* Member(const nlohmann::json& s, const char* key) {
  if (!s.is_object()) return nullptr;
  auto it = s.find(key);
  return it == s.end() ? nullptr : &*it;
}

// Only logs; the caller must still return its fall-back. A negative cost for steel_plate, for
// instance, is reported as "steel_plate.cost".
void Refused(const CatalogueRow& row, const char* key) {
  engine::Log::Warning(std::string("items.json: ") + row.id + "." + key + " refused; the catalogue's value stays");
}

// A whole number from the tuning, kept only when it lies in [lo, hi].
int32_t TunedInt(const nlohmann::json& s, const CatalogueRow& row, const char* key, int32_t def, int32_t lo,
                 int32_t hi) {
  const auto* v = Member(s, key);
  if (!v) return def;
  // A number written with a fraction part is not an integer to the JSON library, so 300.0 is
  // refused where 300 is taken.
  if (v->is_number_integer()) {
    // Read in 64 bits so the range test sees the real number: 3000000000 is found to exceed an
    // int32_t limit instead of wrapping to a negative value first.
    const auto n = v->get<int64_t>();
    if (n >= lo && n <= hi) return static_cast<int32_t>(n);
  }
  Refused(row, key);
  return def;
}

// The float counterpart of TunedInt. Whole numbers are accepted too, so 3 and 3.0 give the same
// result. Both bounds are inclusive, and they are tested in double before the value is narrowed.
float TunedFloat(const nlohmann::json& s, const CatalogueRow& row, const char* key, float def, float lo, float hi) {
  const auto* v = Member(s, key);
  if (!v) return def;
  if (v->is_number()) {
    const auto x = v->get<double>();
    if (x >= lo && x <= hi) return static_cast<float>(x);
  }
  Refused(row, key);
  return def;
}

// An empty string is refused like a wrong type, so the tuning can replace a text but cannot blank
// it.
std::string TunedText(const nlohmann::json& s, const CatalogueRow& row, const char* key, const std::string& def) {
  const auto* v = Member(s, key);
  if (!v) return def;
  if (v->is_string() && !v->get<std::string>().empty()) return v->get<std::string>();
  Refused(row, key);
  return def;
}

// A charm's table: five whole numbers, each at least `lo`; anything else keeps the row's.
std::vector<int32_t> TunedTable(const nlohmann::json& s, const CatalogueRow& row, const char* key,
                                const std::array<int32_t, 5>& def, int32_t lo) {
  // Starts as the row's own table, which is therefore what both early returns hand back.
  std::vector<int32_t> out(def.begin(), def.end());
  const auto* v = Member(s, key);
  if (!v) return out;
  // The length must match exactly; a table of four or six entries is refused, not padded or cut.
  bool ok = v->is_array() && v->size() == def.size();
  // `ok` is tested before each step, so a value that is no array, or is too short, is never
  // indexed, and the first bad entry ends the check.
  for (size_t i = 0; ok && i < def.size(); ++i) {
    const auto& e = (*v)[i];
    ok = e.is_number_integer() && e.get<int64_t>() >= lo && e.get<int64_t>() <= INT32_MAX;
  }
  if (!ok) {
    Refused(row, key);
    return out;
  }
  // Copied only after every entry has passed, so a table is taken whole or not at all: with {1, 2,
  // 3, 4, "x"} the four good numbers are dropped as well. The range check above makes the 32-bit
  // read lossless.
  for (size_t i = 0; i < def.size(); ++i) out[i] = (*v)[i].get<int32_t>();
  return out;
}

// Sets the fields that the three record types share, so it must run for each record after its own
// type is created. A charm's cost set here is provisional: the constructor replaces it with
// GetUpgradeCost().
void FillItem(GameItem& item, const CatalogueRow& row, const nlohmann::json& tuned) {
  item.type = row.type;
  item.id = row.id;
  item.slot = row.slot;
  item.displayName = TunedText(tuned, row, "displayName", row.displayName);
  item.description = TunedText(tuned, row, "description", row.description);
  // Both sizes use one path. Rows of the built-in table leave `icon` null and fall back to the id,
  // so hotei gets "items/hotei".
  item.image = item.image_small = std::string("items/") + (row.icon ? row.icon : row.id);
  item.effects = {row.effect};
  item.cost = TunedInt(tuned, row, "cost", row.cost, 0, INT32_MAX);
}

}  // namespace

// The span views a static array, so it stays valid for the whole program. It covers the built-in
// rows alone; items added by a tuning appear only in an ItemCatalogue's lists.
std::span<const CatalogueRow> CatalogueRows() { return kRows; }

// Delegates, so that a catalogue from the tuning file and one from a given JSON object are built
// by the same code.
ItemCatalogue::ItemCatalogue() : ItemCatalogue(Tuning("items")) {}

namespace {
// An item the tuning adds: a row of its own under a new id, for the special or the
// legendary slot. Its texts live in `text`; nullopt (with a warning) when it cannot
// be an item.
std::optional<CatalogueRow> AuthoredRow(const std::string& id, const nlohmann::json& j, std::deque<std::string>& text) {
  // Logs the reason and yields nullopt in one expression, which lets each check below be a single
  // return.
  auto refuse = [&](const char* why) -> std::optional<CatalogueRow> {
    engine::Log::Warning("items.json: " + id + " is not an item of the catalogue and " + why + "; left out");
    return std::nullopt;
  };
  if (!j.is_object()) return refuse("not an object");
  const DefReader r(j, "items." + id);
  // The icon starts out as the id, while the other texts start empty; the name check and the
  // effect search below rely on that to spot an entry that gave none.
  std::string slot, name, description, effect, param, icon = id;
  r.Read("slot", slot);
  r.Read("displayName", name);
  r.Read("description", description);
  r.Read("effect", effect);
  r.Read("param", param);
  r.Read("icon", icon);
  // The row holds bare char pointers, so each text is first stored in the deque. Appending to a
  // deque does not move the strings already in it, whereas a growing vector would move them and
  // leave earlier c_str() pointers dangling. The deque must outlive every use of the row. The Null
  // slot marks "not recognised yet".
  CatalogueRow row{.id = text.emplace_back(id).c_str(), .type = ItemType::NonConsumable, .slot = SlotType::Null};
  // The match is exact, case included: "special" leaves the slot Null and the entry is refused.
  if (slot == "Special") row.slot = SlotType::Special;
  if (slot == "Legendary") row.slot = SlotType::Legendary;
  if (row.slot == SlotType::Null) return refuse("its slot is not Special or Legendary");
  if (name.empty()) return refuse("has no displayName");
  static constexpr std::pair<const char*, ItemEffect::Kind> kEffects[] = {
      {"none", ItemEffect::Kind::None},
      {"runFlag", ItemEffect::Kind::RunFlag},
      {"banKinds", ItemEffect::Kind::BanKinds},
      {"shiftSpawn", ItemEffect::Kind::ShiftSpawn},
      {"sprintFactor", ItemEffect::Kind::SprintFactor}};
  // An empty effect matches no entry of the list, so an item without an effect has to say "none".
  bool known = false;
  for (const auto& [n, kind] : kEffects)
    if (effect == n) {
      row.effect.kind = kind;
      known = true;
    }
  if (!known) return refuse("its effect is none of none, runFlag, banKinds, shiftSpawn, sprintFactor");
  row.effect.param = param;
  r.Read("showsIcon", row.effect.showsIcon);
  row.displayName = text.emplace_back(name).c_str();
  row.description = text.emplace_back(description).c_str();
  row.icon = text.emplace_back(icon).c_str();
  // Cost and value are still 0 here; the constructor reads them later from the same JSON entry,
  // with the range checks that tuned rows get. specialType and legendaryType stay Null, as an
  // added item has no enumerator of its own.
  return row;
}
}  // namespace

// Accepts a tuning of any shape: if it is no object or has no "items", Member gives null and the
// records come from the built-in rows alone. The values are copied out, so the tuning need not
// outlive the call.
ItemCatalogue::ItemCatalogue(const nlohmann::json& tuning) {
  const nlohmann::json* items = Member(tuning, "items");
  // An empty object for `tuned` to refer to when a row has no entry, so the helpers can take a
  // reference and simply find no key. Being static, it outlives each pass of the loop.
  static const nlohmann::json kNone = nlohmann::json::object();
  std::set<std::string> names;
  // The built-in rows come first and added ones are appended, so an index of std::size(kRows) or
  // more means an added item.
  std::vector<CatalogueRow> rows(std::begin(kRows), std::end(kRows));
  if (items && items->is_object())
    for (const auto& [id, j] : items->items()) {
      // Ids of built-in rows are skipped here because their entries are overrides, applied in the
      // next loop. The JSON library keeps object keys sorted, so added items follow in id order,
      // not in the order they were written.
      bool known = false;
      for (const CatalogueRow& row : kRows) known = known || id == row.id;
      if (known) continue;
      if (std::optional<CatalogueRow> row = AuthoredRow(id, j, authoredText_)) rows.push_back(*row);
    }
  for (size_t r = 0; r < rows.size(); ++r) {
    const CatalogueRow& row = rows[r];
    const nlohmann::json* found = items ? Member(*items, row.id) : nullptr;
    // An entry for a built-in id that is not an object is treated as if it were absent, and the
    // row's values all stay.
    const nlohmann::json& tuned = found && found->is_object() ? *found : kNone;
    // An added item has no name of the catalogue's to fall back on: one that repeats a
    // name is left out rather than share another's place in the player's inventory.
    if (r >= std::size(kRows) && names.contains(row.displayName)) {
      engine::Log::Warning(std::string("items.json: ") + row.id + " repeats the name '" + row.displayName +
                           "'; left out");
      // Leaves before any record is created, so no half-filled item reaches a list. An added row
      // already carries its name from the JSON, which is why the name can be tested this early.
      continue;
    }
    // A non-owning pointer for the shared steps after the branches. It is taken before the
    // unique_ptr is moved into its list; the move hands over ownership but leaves the object where
    // it is, so the pointer stays good.
    GameItem* item = nullptr;
    if (row.type == ItemType::Consumable) {
      auto c = std::make_unique<Consumable>();
      c->consumableType = row.consumableType;
      // The row has no column for this limit, so 99 is the fall-back for every consumable. A tuned
      // limit of 0 is refused.
      c->max = TunedInt(tuned, row, "max", 99, 1, PlayerData::kMaxHeld);
      item = c.get();
      consumables.push_back(std::move(c));
    } else if (row.type == ItemType::Upgradable) {
      auto u = std::make_unique<Upgradable>();
      u->charmType = row.charmType;
      // The coin factors are multipliers and divisors of the reward: never below 1.
      const bool factor = row.charmType == CharmType::ManekiNeko || row.charmType == CharmType::Komainu;
      // Zero has to be allowed as a cost, since every built-in table ends in 0 at level 4.
      u->upgradeCost = TunedTable(tuned, row, "upgradeCost", row.upgradeCost, 0);
      // With the bound of 0, Hotei's {0, 5, 10, 15, 20} is a valid table; the same numbers for
      // Maneki Neko would be refused whole because of the leading 0.
      u->upgradeValue = TunedTable(tuned, row, "upgradeValue", row.upgradeValue, factor ? 1 : 0);
      item = u.get();
      charms.push_back(std::move(u));
    } else {
      auto n = std::make_unique<NonConsumable>();
      n->specialType = row.specialType;
      n->legendaryType = row.legendaryType;
      // The range depends on the effect: 0.5 is kept for a shiftSpawn item but refused for a
      // sprintFactor one. The jewel's 3.0 and the monocular's 16.0 lie inside their ranges.
      n->value = row.effect.kind == ItemEffect::Kind::SprintFactor
                     ? TunedFloat(tuned, row, "value", row.value, 1.0f, 10.0f)
                     : TunedFloat(tuned, row, "value", row.value, 0.0f, 200.0f);
      item = n.get();
      (row.slot == SlotType::Legendary ? legendaries : specials).push_back(std::move(n));
    }
    // Must come before the name test below, which reads the display name set here.
    FillItem(*item, row, tuned);
    // Names key the player's inventory: a retuned name that repeats another keeps the row's.
    if (!names.insert(item->displayName).second) {
      // If steel_plate is retuned to "Dragon's Teardrop", that name is already in the set from the
      // first row, the insert fails and the item goes back to "Steel Plate".
      Refused(row, "displayName");
      item->displayName = row.displayName;
      // The restored name is entered too, so that later rows, added ones included, are tested
      // against it.
      names.insert(item->displayName);
    }
  }
  for (auto& charm : charms) {
    auto& u = *charm;
    // Keeps the tuned text before SetDescription is called on the record.
    u.defaultDescription = u.description;
    // One picture per level, all the same path; the count follows upgradeValue, so that table must
    // already be filled.
    u.upgradeImages.assign(u.upgradeValue.size(), u.image);
    u.upgradeImagesSmall.assign(u.upgradeValue.size(), u.image_small);
    // Replaces the cost from FillItem with the one for the charm's current level, which needs
    // upgradeCost in place.
    u.cost = u.GetUpgradeCost();
    u.SetDescription();
    u.SetImage();
  }
  // The empty-slot records keep type NULL, so no purchase or view takes one for an item.
}

}  // namespace zanshin
