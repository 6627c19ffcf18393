#include "game/items/Item.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/records/RunData.h"
#include "game/shared/GameRun.h"

namespace zanshin {

bool Consumable::Activate(ItemEffects& effects) {
  GameRun& run = effects.Run();
  switch (consumableType) {
    case ConsumableType::Null: engine::Log::Info("Null consumable activated"); return false;
    case ConsumableType::DragonsTeardrop:
      effects.SetDragonTeardropIcon(true);
      run.isDragonTeardropAvailable = true;
      return true;
    case ConsumableType::SteelPlate:
      effects.SetSteelPlateIcon(true);
      run.isSteelPlateAvailable = true;
      return true;
    case ConsumableType::LapisLazuliPlate:
      effects.SetLapisPlateIcon(true);
      run.isLapisPlateAvailable = true;
      return true;
    case ConsumableType::RealgarPlate:
      effects.SetRealgarPlateIcon(true);
      run.isRealgarPlateAvailable = true;
      return true;
    default:  // the statue has no effect in a run
      return false;
  }
}

bool NonConsumable::Activate(ItemEffects& effects) {
  GameRun& run = effects.Run();
  switch (specialType) {
    // A pendant keeps out the kinds whose rows name it.
    case Special::TanukiPendant:
    case Special::HydraPendant:
    case Special::PhoenixPendant:
    case Special::BlackTortoisePendant:
    case Special::WhiteTigerPendant: effects.BanKindsOf(id); break;
    case Special::FishEyedMonocular:
      engine::Log::Info("Fish-eyed monocular: spawn positions moved by " + std::to_string(value));
      effects.ShiftSpawnPositions(value);
      break;
    case Special::WhiteRabbitsFoot: run.isRabbitsFootEquipped = true; break;
    default: break;
  }
  switch (legendaryType) {
    case Legendary::EightSpanMirror: run.isEightMirrorEquipped = true; break;
    case Legendary::HeavenlySword: run.isHeavenlySwordEquipped = true; break;
    case Legendary::GrandJewel: run.sprintMult = value; break;
    case Legendary::UndyingLightOfAmaterasu:
      // The panel has a place for the light: an equipped light shows there.
      effects.SetUndyingLightOfAmaterasuIcon(true);
      run.isUndyingLightEquipped = true;
      break;
    default: break;
  }
  return true;
}

bool Upgradable::Activate(ItemEffects& effects) {
  switch (charmType) {
    case CharmType::ManekiNeko:
    case CharmType::Komainu:
    case CharmType::Hotei:
    case CharmType::SevenLuckyGods: effects.SetCharmIcon(true); break;
    default: break;
  }
  return false;
}

int32_t Upgradable::MaxLevel() const {
  return std::max<int32_t>(0, static_cast<int32_t>(std::min(upgradeValue.size(), upgradeCost.size())) - 1);
}

namespace {
// A level read from a save may not fit the tables as tuned now: it reads as the
// nearest level they have, and an empty table as nothing.
int32_t At(const std::vector<int32_t>& table, int32_t index, int32_t none) {
  if (table.empty()) return none;
  const auto i = std::clamp<int32_t>(index, 0, static_cast<int32_t>(table.size()) - 1);
  return table[static_cast<size_t>(i)];
}
const std::string& At(const std::vector<std::string>& table, int32_t index, const std::string& none) {
  if (table.empty()) return none;
  const auto i = std::clamp<int32_t>(index, 0, static_cast<int32_t>(table.size()) - 1);
  return table[static_cast<size_t>(i)];
}
}  // namespace

int32_t Upgradable::GetUpgradeValue() const { return At(upgradeValue, upgradeIndex, 0); }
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
      upgradeDescription =
          " Currently gain " + std::to_string(GetUpgradeValue() + 3) + " seconds from each time orb collected.";
      break;
    default: break;
  }
}

void Upgradable::SetDescription() {
  SetUpgradeDescription();
  description = defaultDescription + upgradeDescription;
}

void Upgradable::SetImage() {
  image = At(upgradeImages, upgradeIndex, image);
  image_small = At(upgradeImagesSmall, upgradeIndex, image_small);
}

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
