#pragma once
// The menu shown after the player's death: the run's free resurrection, the gift
// resurrection once the ads manager's death counter has passed its threshold, or
// giving up for the results screen. Its buttons are named after their handlers.
//
//   Resurrect()        the run's first, free resurrection
//   ResurrectGift()    the gift resurrection (resets the death counter)
//   Die()              give up: the run ends and the results screen opens
//   ImmediateDeath()   the same without the button sound
//   UseStatue()        the statue's sound, nothing more
//   DisableAllButtons()
//   ResurrectPlayer()  the resurrection: the player's animation, then the run goes on
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace zanshin {

class DeathMenu : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> dieButton, resurrectButton, resurrectGiftButton, noResurrectButton, useStatueButton,
      noUseStatueButton;

  void OnEnable() override;

  void Resurrect();
  void ResurrectGift();
  void Die();
  void ImmediateDeath();
  void UseStatue();
  void DisableAllButtons();
  engine::Routine ResurrectPlayer();

  std::string_view StateKey() const override { return "DeathMenu"; }
  void WriteState(nlohmann::json& out) const override;
};

}  // namespace zanshin
