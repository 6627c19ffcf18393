#pragma once
// The three ability slots: the base of every ability, the empty slot and the player's
// slot holder. An ability fires from its tier's button (AbilityUIController) and runs
// its effect, then its cooldown, as one timed routine; it is ready again at the end.
//
//   Ability::Activate()           start the effect if ready
//   Ability::Stop()               end the routine (each ability tidies up its own way)
//   AbilityController::Activate(tier) / Set(ability, tier) / Remove(tier) / Stop()
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zanshin {

enum class TierType : int32_t { Tier1 = 0, Tier2 = 1, Tier3 = 2, TierNull = 3 };

class Ability : public engine::Component {
 public:
  TierType tier = TierType::TierNull;
  float cooldownTime = 0.0f;
  bool isReady = false;
  float effectDuration = 0.0f;

  virtual void Activate() = 0;
  virtual void Stop() { StopAllRoutines(); }
};

// The empty slot: never ready, does nothing.
class NullAbility : public Ability {
 public:
  void Activate() override {}
};

class AbilityController : public engine::Component {
 public:
  enum class AbilitiesType : int32_t { Null = 0, Focus = 1, TigerSense = 2 };

  AbilitiesType tier1Type = AbilitiesType::Focus;
  AbilitiesType tier2Type = AbilitiesType::TigerSense;
  AbilitiesType tier3Type = AbilitiesType::Null;
  engine::Ref<Ability> tier1, tier2, tier3;

  void Start() override;

  void Activate(TierType tier);
  void Set(Ability* ability, TierType tier);
  void Remove(TierType tier);
  void Stop();
  // The slot's ability, or nullptr (also for TierNull and values outside the enumeration).
  Ability* Slot(TierType tier) const;

  std::string_view StateKey() const override { return "AbilityController"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  engine::Ref<Ability>* SlotRef(TierType tier);
  Ability* FromType(AbilitiesType type) const;
};

}  // namespace zanshin
