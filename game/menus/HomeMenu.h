#pragma once
// The home screen, the hub: shop, menu, a new game and the equip screen. It uncovers
// itself when it starts and brings the menu-effects object when none is alive.
#include "engine/core/Component.h"

namespace engine {
class Template;
}

namespace zanshin {

class HomeMenu : public engine::Component {
 public:
  // Set by whoever sends the player home with the circle wipe; the home screen then
  // uncovers with the plain close and clears it.
  static inline bool isCircle = false;
  // Editor: the menu-effects object's template.
  const engine::Template* menuEffectTemplate = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShopButton();
  void MenuButton();
  void StartButton();
  void EquipButton();
  // Removes the object tagged "MenuEffects" (for scene wiring).
  static void DestroyMenuEffect();
};

// The menu screen with its swiped pages.
class MainMenu : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void BackButton();
};

}  // namespace zanshin
