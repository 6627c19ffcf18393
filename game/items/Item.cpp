/*
 * Turns the data authored with an item into what it does in a run. Each Activate that has
 * something to apply goes through ApplyEffects, which hands the effects one by one to ApplyEffect,
 * and that writes to the GameRun or calls back through ItemEffects. Charms also read their tables
 * at upgradeIndex. Their texts and pictures don't follow a level change by themselves:
 * SetDescription and SetImage must be called after upgradeIndex is set.
 */
#include "game/items/Item.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/records/RunData.h"
#include "game/shared/GameRun.h"

namespace zanshin {

// A lit icon alone counts as an effect, even with Kind::None.
bool GameItem::HasEffect() const {
  for (const ItemEffect& e : effects)
    if (e.kind != ItemEffect::Kind::None || e.showsIcon) return true;
  return false;
}

bool GameItem::ApplyEffects(ItemEffects& fx) const {
  bool any = false;
  // The call stands left of ||, so every effect is applied; the other way round, the first success
  // would skip the rest.
  for (const ItemEffect& e : effects) any = ApplyEffect(e, fx) || any;
  return any;
}

bool GameItem::ApplyEffect(const ItemEffect& effect, ItemEffects& effects) const {
  GameRun& run = effects.Run();
  if (effect.showsIcon) effects.SetIcon(slot, true);
  switch (effect.kind) {
    case ItemEffect::Kind::None: return effect.showsIcon;
    case ItemEffect::Kind::RunFlag:
      // An unknown flag name only logs a warning, and the effect still counts as applied.
      if (bool* flag = run.Flag(effect.param))
        *flag = true;
      else
        engine::Log::Warning(displayName + ": the run has no flag '" + effect.param + "'");
      return true;
    case ItemEffect::Kind::BanKinds: effects.BanKindsOf(id); return true;
    case ItemEffect::Kind::ShiftSpawn:
      engine::Log::Info("Fish-eyed monocular: spawn positions moved by " + std::to_string(value));
      effects.ShiftSpawnPositions(value);
      return true;
    // Replaces the factor instead of multiplying it, so the last such effect wins.
    case ItemEffect::Kind::SprintFactor: run.sprintMult = value; return true;
  }
  return false;
}

bool Consumable::Activate(ItemEffects& effects) {
  if (consumableType == ConsumableType::Null && !HasEffect()) {
    engine::Log::Info("Null consumable activated");
    return false;
  }
  // A keepsake (the statue) has no effect in a run.
  return HasEffect() && ApplyEffects(effects);
}

bool NonConsumable::Activate(ItemEffects& effects) {
  ApplyEffects(effects);
  return true;
}

bool Upgradable::Activate(ItemEffects& effects) {
  // A charm works through its queries; in a run it only shows in its slot.
  if (type != ItemType::Null) ApplyEffects(effects);
  return false;
}

int32_t Upgradable::MaxLevel() const {
  // The shorter table sets the limit: 5 values and 4 costs give level 3. The cast comes before the
  // subtraction, so an empty table gives -1, raised to 0, where an unsigned size would wrap.
  return std::max<int32_t>(0, static_cast<int32_t>(std::min(upgradeValue.size(), upgradeCost.size())) - 1);
}

namespace {
// A level read from a save may not fit the tables as tuned now: it reads as the
// nearest level they have, and an empty table as nothing.
int32_t At(const std::vector<int32_t>& table, int32_t index, int32_t none) {
  // Must come before the clamp, whose upper bound would be -1, below its lower one. With 4
  // entries, index 7 reads entry 3 and index -2 reads entry 0.
  if (table.empty()) return none;
  const auto i = std::clamp<int32_t>(index, 0, static_cast<int32_t>(table.size()) - 1);
  return table[static_cast<size_t>(i)];
}
// Returns a reference into the table or to `none` itself, so `none` must outlive the use of the
// result.
const std::string& At(const std::vector<std::string>& table, int32_t index, const std::string& none) {
  if (table.empty()) return none;
  const auto i = std::clamp<int32_t>(index, 0, static_cast<int32_t>(table.size()) - 1);
  return table[static_cast<size_t>(i)];
}
}  // namespace

int32_t Upgradable::GetUpgradeValue() const { return At(upgradeValue, upgradeIndex, 0); }
// At the last level this still gives a table entry; only MaxLevel tells that no upgrade is left.
int32_t Upgradable::GetUpgradeCost() const { return At(upgradeCost, upgradeIndex, 0); }

int32_t Upgradable::GetScoreMult() const {
  // A divisor at the run's end: never below 1 whatever the tables say.
  return charmType == CharmType::Komainu ? std::max<int32_t>(1, GetUpgradeValue()) : 1;
}
int32_t Upgradable::GetCoinMult() const {
  // A factor on the reward: a tuning below 1 would take coins away.
  return charmType == CharmType::ManekiNeko ? std::max<int32_t>(1, GetUpgradeValue()) : 1;
}
int32_t Upgradable::GetStartTimeValue() const { return charmType == CharmType::Hotei ? GetUpgradeValue() : 0; }
int32_t Upgradable::GetTimeOrbValue() const { return charmType == CharmType::SevenLuckyGods ? GetUpgradeValue() : 0; }

void Upgradable::SetUpgradeDescription() {
  const std::string v = std::to_string(GetUpgradeValue());
  switch (charmType) {
    case CharmType::ManekiNeko: upgradeDescription = " Current coin mulitplier is " + v + "x."; break;
    case CharmType::Komainu: upgradeDescription = " Current score multiplier is " + v + "x."; break;
    case CharmType::Hotei: upgradeDescription = " Currently gain " + v + " additional seconds."; break;
    case CharmType::SevenLuckyGods:
      // The text adds 3 to the table's value: 2 reads as 5 seconds, while GetTimeOrbValue returns
      // 2.
      upgradeDescription =
          " Currently gain " + std::to_string(GetUpgradeValue() + 3) + " seconds from each time orb collected.";
      break;
    default: break;
  }
}

void Upgradable::SetDescription() {
  SetUpgradeDescription();
  // Built from defaultDescription each time, so repeated calls don't pile up level texts.
  description = defaultDescription + upgradeDescription;
}

void Upgradable::SetImage() {
  // The current picture is the fallback, so an empty table leaves it unchanged.
  image = At(upgradeImages, upgradeIndex, image);
  image_small = At(upgradeImagesSmall, upgradeIndex, image_small);
}

// Values are assigned, not accumulated, so a second call at the same level leaves the same numbers
// in the run record.
void Upgradable::ResultsActivate(CharmBadges& results, RunData& run) const {
  switch (charmType) {
    case CharmType::ManekiNeko:
      run.coinMult = GetCoinMult();
      results.SetCoinMult(run.coinMult);
      run.isManekiNekoCharmUsed = true;
      break;
    case CharmType::Komainu:
      run.scoreMult = GetScoreMult();
      results.SetCoinDiv(run.scoreMult);
      run.isKomainuCharmUsed = true;
      break;
    case CharmType::Hotei:
      run.hoteiVal = GetUpgradeValue();
      results.SetHoteiText(run.hoteiVal);
      run.isHoteiCharmUsed = true;
      break;
    case CharmType::SevenLuckyGods:
      run.sevenLuckyVal = GetUpgradeValue();
      results.SetSevenLuckyGodsText(run.sevenLuckyVal);
      run.isSevenLuckyCharmUsed = true;
      break;
    default: break;
  }
}

}  // namespace zanshin
