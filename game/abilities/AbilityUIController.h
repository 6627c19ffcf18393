#pragma once
// The three tier buttons: a press fires the slot's ability on the player and locks the
// button for as long as the ability's effect and cooldown are expected to take (Tier 1
// adds the 3.5 s of Focus's blinking return). The lock runs on game time. On desktop the
// keys Q, E and R press the three buttons.
//
//   ActivateTier1() / ActivateTier2() / ActivateTier3()
//   Stop()            end every lock; all buttons usable again
//   LockTime(tier)    how long a press locks that tier's button
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/abilities/Ability.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace zanshin {

class GameRun;

class AbilityUIController : public engine::Component {
 public:
  engine::Ref<engine::Button> tier1, tier2, tier3;
  engine::Ref<GameRun> gameMgr;
  // The dark fill over each button that shrinks as its lock runs out (view only).
  engine::Ref<engine::Image> tier1Fill, tier2Fill, tier3Fill;

  void Start() override;
  void Update() override;

  void ActivateTier1() { ActivateTier(TierType::Tier1); }
  void ActivateTier2() { ActivateTier(TierType::Tier2); }
  void ActivateTier3() { ActivateTier(TierType::Tier3); }
  void Stop();

  // The ability in the player's slot, or nullptr.
  Ability* PlayerAbility(TierType tier) const;
  float LockTime(TierType tier) const;

  std::string_view StateKey() const override { return "AbilityUIController"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  void ActivateTier(TierType tier);
  engine::Routine TierCooldown(TierType tier);
  engine::Button* ButtonOf(TierType tier) const;
  engine::Image* FillOf(TierType tier) const;
  float lockLeft_[3] = {0, 0, 0}, lockTotal_[3] = {0, 0, 0};
};

}  // namespace zanshin
