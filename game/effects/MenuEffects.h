#pragma once
// The menus' long-lived effects object: the menu music and the fire ambience play
// while it lives, across the home, menu, shop and equip screens. A game screen
// removes it; the home and results screens create it again when it is missing.
#include "engine/core/Component.h"

namespace zanshin {

class MenuEffects : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool registered_ = false;
};

}  // namespace zanshin
