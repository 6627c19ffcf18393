/*
 * Binds the three tiers to abilities attached to the same object. Start resolves each configured
 * type to a component, Set and Remove replace a slot through SlotRef, and Activate, Stop and
 * WriteState read slots through Slot. Both lookups return null for any other tier, so such calls
 * do nothing.
 */
#include "game/abilities/Ability.h"

#include <nlohmann/json.hpp>

#include "game/abilities/FocusAbility.h"
#include "game/abilities/TigerSenseAbility.h"

namespace zanshin {

// Looks the ability up on this object and creates nothing, so a type whose component is not
// attached gives null, as does a value outside the enumeration.
Ability* AbilityController::FromType(AbilitiesType type) const {
  switch (type) {
    case AbilitiesType::Null: return GetComponent<NullAbility>();
    case AbilitiesType::Focus: return GetComponent<FocusAbility>();
    case AbilitiesType::TigerSense: return GetComponent<TigerSenseAbility>();
  }
  return nullptr;
}

void AbilityController::Start() {
  // Types and slots are paired by index, so both arrays must keep the same tier order.
  const AbilitiesType types[] = {tier1Type, tier2Type, tier3Type};
  engine::Ref<Ability>* slots[] = {&tier1, &tier2, &tier3};
  for (int i = 0; i < 3; ++i)
    if (Ability* a = FromType(types[i])) *slots[i] = a->ref<Ability>();  // an unknown type leaves the slot
}

engine::Ref<Ability>* AbilityController::SlotRef(TierType tier) {
  switch (tier) {
    case TierType::Tier1: return &tier1;
    case TierType::Tier2: return &tier2;
    case TierType::Tier3: return &tier3;
    default: return nullptr;
  }
}

Ability* AbilityController::Slot(TierType tier) const {
  switch (tier) {
    case TierType::Tier1: return tier1.get();
    case TierType::Tier2: return tier2.get();
    case TierType::Tier3: return tier3.get();
    default: return nullptr;
  }
}

void AbilityController::Activate(TierType tier) {
  if (Ability* a = Slot(tier)) a->Activate();
}

void AbilityController::Set(Ability* ability, TierType tier) {
  // A null ability leaves the slot's reference empty, while Remove fills it with a NullAbility.
  if (auto* slot = SlotRef(tier)) *slot = ability ? ability->ref<Ability>() : engine::Ref<Ability>();
}

void AbilityController::Remove(TierType tier) {
  auto* slot = SlotRef(tier);
  // Returns before AddComponent, so an invalid tier does not attach a stray component.
  if (!slot) return;
  // A fresh empty slot with the empty slot's defaults.
  *slot = gameObject().AddComponent<NullAbility>()->ref<Ability>();
}

void AbilityController::Stop() {
  for (TierType t : {TierType::Tier1, TierType::Tier2, TierType::Tier3})
    if (Ability* a = Slot(t)) a->Stop();
}

void AbilityController::WriteState(nlohmann::json& out) const {
  const char* names[] = {"tier1", "tier2", "tier3"};
  int i = 0;
  for (TierType t : {TierType::Tier1, TierType::Tier2, TierType::Tier3}) {
    Ability* a = Slot(t);
    // An empty slot is still written, as an empty object, so the output has all three tier keys.
    nlohmann::json slot = nlohmann::json::object();
    if (a) {
      slot["tier"] = static_cast<int32_t>(a->tier);
      slot["isReady"] = a->isReady;
      slot["cooldownTime"] = a->cooldownTime;
      slot["effectDuration"] = a->effectDuration;
    }
    out[names[i++]] = slot;
  }
}

}  // namespace zanshin
